// A scanner of our own making in place of SANE for this test program: its definitions of SANE's
// functions come before the library's when the program is linked. One device, "sahte:0", whose
// resolutions depend on its mode (as on many real scanners): gray 75, 150 and 300 dpi, colour 100
// and 200. Changing the mode says so with SANE's reload-options flag; a resolution the mode does
// not offer is refused. A scan is a square of a fifth of an inch.
#include "sahte_sane.h"

#include <algorithm>
#include <cstring>
#include <sane/saneopts.h>
#include <string>

namespace {

const SANE_Word GRI[] = {3, 75, 150, 300};
const SANE_Word RENKLI[] = {2, 100, 200};
// SANE's string-list constraint ends at a null pointer, hence the trailing nullptr.
SANE_String_Const KIPLER[] = {"Gray", "Color", nullptr};

// Per-handle state: the chosen mode and resolution, the descriptors handed out for the three
// options, and how far the current scan has been read.
struct Aygit {
    std::string kip = "Gray";
    SANE_Word dpi = 75;
    // Index 0 is the option-count option SANE puts first, 1 is the mode, 2 the resolution.
    SANE_Option_Descriptor o[3]{};
    bool basladi = false;
    long okunan = 0;

    Aygit() {
        o[0].name = "";
        o[0].title = "Number of options";
        o[0].type = SANE_TYPE_INT;
        o[0].size = sizeof(SANE_Word);
        o[0].cap = SANE_CAP_SOFT_DETECT;
        o[1].name = SANE_NAME_SCAN_MODE;
        o[1].title = "Mode";
        o[1].type = SANE_TYPE_STRING;
        o[1].size = 16;
        o[1].cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
        o[1].constraint_type = SANE_CONSTRAINT_STRING_LIST;
        o[1].constraint.string_list = KIPLER;
        o[2].name = SANE_NAME_SCAN_RESOLUTION;
        o[2].title = "Resolution";
        o[2].type = SANE_TYPE_INT;
        o[2].unit = SANE_UNIT_DPI;
        o[2].size = sizeof(SANE_Word);
        o[2].cap = SANE_CAP_SOFT_SELECT | SANE_CAP_SOFT_DETECT;
        o[2].constraint_type = SANE_CONSTRAINT_WORD_LIST;
        // Matches the initial gray mode; sane_get_option_descriptor repoints it on every call.
        o[2].constraint.word_list = GRI;
    }
    const SANE_Word* liste() const { return kip == "Color" ? RENKLI : GRI; }
    // Searches only the values after the count word: in colour mode 150 is looked for in {100,
    // 200} and not found.
    bool sunar(SANE_Word r) const {
        const SANE_Word* l = liste();
        return std::find(l + 1, l + 1 + l[0], r) != l + 1 + l[0];
    }
    // A fifth of an inch by integer division: 200 dpi gives 40 pixels a side, 75 dpi gives 15.
    int kenar() const { return dpi / 5; }
    // Colour lines hold three bytes per pixel, gray lines one.
    int satirBayt() const { return kenar() * (kip == "Color" ? 3 : 1); }
};

} // namespace

namespace sahte {
// Raised only when sane_control_option refuses a resolution the current mode lacks.
int reddedilen = 0;
}

extern "C" {

SANE_Status sane_init(SANE_Int* surum, SANE_Auth_Callback) {
    if (surum) *surum = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}

void sane_exit() {}

SANE_Status sane_get_devices(const SANE_Device*** liste, SANE_Bool) {
    static const SANE_Device aygit{"sahte:0", "Deneme", "Kipe Bagli", "flatbed scanner"};
    // Null-terminated, and static so the pointer handed back stays valid after the call returns.
    static const SANE_Device* l[] = {&aygit, nullptr};
    *liste = l;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_open(SANE_String_Const ad, SANE_Handle* h) {
    if (!ad || std::strcmp(ad, "sahte:0") != 0) return SANE_STATUS_INVAL;
    *h = new Aygit;
    return SANE_STATUS_GOOD;
}

void sane_close(SANE_Handle h) {
    delete static_cast<Aygit*>(h);
}

// Refreshes the resolution constraint from the current mode before returning a descriptor, so a
// caller that re-reads after a reload flag sees the new list; indexes outside 0 to 2 give null.
const SANE_Option_Descriptor* sane_get_option_descriptor(SANE_Handle h, SANE_Int i) {
    auto* a = static_cast<Aygit*>(h);
    if (i < 0 || i > 2) return nullptr;
    a->o[2].constraint.word_list = a->liste();
    return &a->o[i];
}

SANE_Status sane_control_option(SANE_Handle h, SANE_Int i, SANE_Action eylem, void* deger, SANE_Int* bilgi) {
    auto* a = static_cast<Aygit*>(h);
    if (bilgi) *bilgi = 0;
    // While a scan is started, options can be neither read nor set; sane_cancel clears this.
    if (a->basladi) return SANE_STATUS_DEVICE_BUSY;
    if (eylem == SANE_ACTION_GET_VALUE) {
        // Option 0 reports three options, itself included.
        if (i == 0)
            *static_cast<SANE_Word*>(deger) = 3;
        else if (i == 1)
            std::strcpy(static_cast<char*>(deger), a->kip.c_str());
        else if (i == 2)
            *static_cast<SANE_Word*>(deger) = a->dpi;
        else
            return SANE_STATUS_INVAL;
        return SANE_STATUS_GOOD;
    }
    if (eylem != SANE_ACTION_SET_VALUE) return SANE_STATUS_UNSUPPORTED;
    if (i == 1) {
        const std::string k = static_cast<const char*>(deger);
        if (k != "Gray" && k != "Color") return SANE_STATUS_INVAL;
        // Only a real change raises the flags; choosing the mode already set reports nothing to
        // reload.
        if (k != a->kip) {
            a->kip = k;
            // A resolution the new mode lacks falls back to the first value of its list: gray at
            // 150 switched to colour becomes 100, gray at 75 likewise.
            if (!a->sunar(a->dpi)) a->dpi = a->liste()[1];
            // The reload-options flag is what tells a caller to fetch the descriptors again and
            // see the new resolution list.
            if (bilgi) *bilgi = SANE_INFO_RELOAD_OPTIONS | SANE_INFO_RELOAD_PARAMS;
        }
        return SANE_STATUS_GOOD;
    }
    if (i == 2) {
        const SANE_Word r = *static_cast<const SANE_Word*>(deger);
        if (!a->sunar(r)) {
            ++sahte::reddedilen;
            return SANE_STATUS_INVAL;
        }
        a->dpi = r;
        if (bilgi) *bilgi = SANE_INFO_RELOAD_PARAMS;
        return SANE_STATUS_GOOD;
    }
    return SANE_STATUS_INVAL;
}

SANE_Status sane_get_parameters(SANE_Handle h, SANE_Parameters* p) {
    const auto* a = static_cast<Aygit*>(h);
    // A single 8-bit frame whose line width and height both come from kenar().
    p->format = a->kip == "Color" ? SANE_FRAME_RGB : SANE_FRAME_GRAY;
    p->last_frame = SANE_TRUE;
    p->bytes_per_line = a->satirBayt();
    p->pixels_per_line = a->kenar();
    p->lines = a->kenar();
    p->depth = 8;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_start(SANE_Handle h) {
    auto* a = static_cast<Aygit*>(h);
    a->basladi = true;
    // Resetting the count lets each start deliver the whole image again.
    a->okunan = 0;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_read(SANE_Handle h, SANE_Byte* veri, SANE_Int n, SANE_Int* uzunluk) {
    auto* a = static_cast<Aygit*>(h);
    *uzunluk = 0;
    if (!a->basladi) return SANE_STATUS_INVAL;
    // Colour at 200 dpi: 120 bytes per line times 40 lines gives 4800 bytes.
    const long toplam = long(a->satirBayt()) * a->kenar();
    // Once everything is read, every further call reports EOF until sane_start is called again.
    if (a->okunan >= toplam) return SANE_STATUS_EOF;
    // Hands out at most n bytes; each byte's value depends only on its position in the scan.
    const long al = std::min<long>(n, toplam - a->okunan);
    for (long k = 0; k < al; ++k)
        veri[k] = SANE_Byte((a->okunan + k) % 251);
    a->okunan += al;
    *uzunluk = SANE_Int(al);
    return SANE_STATUS_GOOD;
}

void sane_cancel(SANE_Handle h) {
    static_cast<Aygit*>(h)->basladi = false;
}

// Non-blocking reads and select descriptors are not offered; both calls report unsupported
// whatever they are given.
SANE_Status sane_set_io_mode(SANE_Handle, SANE_Bool) {
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_get_select_fd(SANE_Handle, SANE_Int*) {
    return SANE_STATUS_UNSUPPORTED;
}

SANE_String_Const sane_strstatus(SANE_Status) {
    return "sahte durum";
}

} // extern "C"
