/*
 * Saves a sheet as a job file, a zip holding is.json, the pictures as PNG entries, the reset
 * sources as their raw bytes and a thumbnail, and opens such a file again. Saving builds the JSON
 * and the list of entries first (yazimHazirla), encodes every PNG and the thumbnail on all cores,
 * then writes the zip. Opening checks every field of is.json before reading any picture entry,
 * then reads each named PNG once, decodes them on all cores and attaches the pixels and reset
 * sources to the items. Reading errors throw std::runtime_error or the zip's ZipHatasi; okuVeAnlat
 * turns both into IsHatasi with the file's name, and lets bad_alloc through unchanged.
 */
#include "jobs/isdosyasi.h"

#include "core/sayisal.h"
#include "output/belge_sayfasi.h"
#include "pictures/calismakopyasi.h"
#include "pictures/yukle.h"
#include "platform/kodlayici.h"
#include "platform/okuyucu.h"
#include "platform/paralel.h"
#include "platform/zip.h"
#include "texts/yazici.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <optional>

namespace lokumix {

namespace {

// Fixed entry names inside the zip.
const QString BILGI = QStringLiteral("is.json");
const QString ONIZLEME = QStringLiteral("onizleme.png");
// A reset source larger than this is not kept (no picture the import takes is near it); the
// picture's colour master stands in for it when the job is opened.
constexpr qint64 AZAMI_SIFIRLA = qint64(64) << 20;
// The longest text an item may carry when read.
constexpr qsizetype AZAMI_METIN = 32767;
// is.json of 20 pictures and 20 long texts stays far below this.
constexpr qint64 AZAMI_BILGI = qint64(16) << 20;
// The longest name, font family, source path or entry name accepted when read.
constexpr qsizetype AZAMI_AD = 4096;
constexpr int AZAMI_FONT_BOYU = 10000;
// Outline and shadow sizes are accepted from minus to plus this value.
constexpr int AZAMI_CIZGI = 10000;

// Example: TColor 0x00332211 gives "#112233"; toUpper makes any hex letters capitals.
QString renkMetni(TColor c) {
    // TColor is 0x00BBGGRR; the file keeps the usual #RRGGBB.
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Accepts only "#" and six hex digits; checking each digit before toUInt leaves no sign, space or
// prefix for it to take. Example: "#112233" gives rgb 0x112233 and TColor 0x00332211, the inverse
// of renkMetni.
std::optional<TColor> renkOku(const QString& s) {
    if (s.size() != 7 || s[0] != QLatin1Char('#')) return std::nullopt;
    for (int i = 1; i < 7; ++i)
        if (!QStringView(u"0123456789abcdefABCDEF").contains(s[i])) return std::nullopt;
    bool tamam = false;
    const uint rgb = s.mid(1).toUInt(&tamam, 16);
    if (!tamam) return std::nullopt;
    return TColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// "otomatik" for an automatic transparent colour, otherwise the key colour as #RRGGBB, as
// resimAtfi reads it back.
QJsonValue anahtarMetni(const Bitmap& b) {
    if (b.kip() == SeffafKip::Otomatik) return QStringLiteral("otomatik");
    return renkMetni(b.seffafRenk());
}

// Stored as [x, y, width, height]; kutuOku reads the same order.
QJsonArray kutuDizisi(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QString yonAdi(SayfaYonu y) {
    return y == SayfaYonu::Yatay ? QStringLiteral("yatay") : QStringLiteral("dikey");
}

// ---- writing ----

struct Yazim {
    QJsonDocument bilgi;
    // Pixels still to be encoded, each under the entry name is.json uses for it.
    std::vector<std::pair<QString, QImage>> resimler; // entry name, pixels
    // Reset sources written as their bytes, unencoded.
    std::vector<std::pair<QString, QByteArray>> kaynaklar;
};

Yazim yazimHazirla(const Is& is) {
    Yazim y;
    // Two bitmaps on one buffer (a picture and its colour master, say) get one entry, named twice
    // in is.json.
    QHash<qint64, QString> adlar; // pixel buffer -> its entry
    const auto resimGirdisi = [&](const Bitmap& b) -> QJsonValue {
        // An empty bitmap is written as null; reading accepts null only for "renkli" and for a
        // text's picture.
        if (b.bos()) return QJsonValue::Null;
        const qint64 anahtar = b.goruntu().cacheKey() >> 32; // the buffer, whatever its detach count
        QString ad = adlar.value(anahtar);
        if (ad.isEmpty()) {
            // Entries are numbered from 1 in order of first use: resimler/1.png, resimler/2.png
            // and so on.
            ad = QStringLiteral("resimler/%1.png").arg(y.resimler.size() + 1);
            adlar.insert(anahtar, ad);
            y.resimler.emplace_back(ad, b.goruntu());
        }
        return QJsonObject{{QStringLiteral("png"), ad}, {QStringLiteral("anahtar"), anahtarMetni(b)}};
    };
    QJsonArray ogeler;
    for (const IsOgesi& io : is.ogeler) {
        const OgeDurumu& o = io.oge;
        QJsonObject j{{QStringLiteral("tur"), o.hint},
                      {QStringLiteral("kutu"), kutuDizisi(o.kutu)},
                      {QStringLiteral("seffaf"), o.seffaf},
                      {QStringLiteral("gorunur"), o.gorunur}};
        if (o.hint == RESIM) {
            const ResimSlotu& r = io.resim;
            j[QStringLiteral("resim")] = resimGirdisi(o.resim);
            j[QStringLiteral("renkli")] = resimGirdisi(r.resimrenkli);
            j[QStringLiteral("griton")] = r.resimgriton;
            j[QStringLiteral("beyazfon")] = r.resimbeyazfon;
            j[QStringLiteral("ilkbeyazfon")] = r.ilkbeyazfon;
            j[QStringLiteral("kaynak")] = r.resimkaynak;
            // The source bytes held in memory, else the file at sifirlaYolu when it opens and is
            // at most AZAMI_SIFIRLA bytes; otherwise there is no source and the field is null.
            QByteArray sifirla = io.sifirlaVeri;
            if (sifirla.isEmpty() && !io.sifirlaYolu.isEmpty()) {
                QFile f(io.sifirlaYolu);
                if (f.open(QIODevice::ReadOnly) && f.size() <= AZAMI_SIFIRLA) sifirla = f.readAll();
            }
            if (!sifirla.isEmpty()) {
                QString uz = io.sifirlaUzanti.toLower();
                const bool duzgun = uz.size() <= 6 && std::all_of(uz.begin(), uz.end(), [](QChar c) {
                                        return c == QLatin1Char('.') ||
                                               (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                               (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
                                    });
                // The extension is kept only when it is at most six characters of ".", a-z and 0-9
                // and starts with a dot. Example: ".JPEG" becomes ".jpeg" and stays; "jpg" or
                // ".tif~" leaves the entry with no extension.
                if (!duzgun || (!uz.isEmpty() && !uz.startsWith(QLatin1Char('.')))) uz.clear();
                // Numbered per picture that has a source, in item order; sources are not shared
                // between entries.
                const QString ad = QStringLiteral("kaynaklar/%1%2").arg(y.kaynaklar.size() + 1).arg(uz);
                y.kaynaklar.emplace_back(ad, sifirla);
                j[QStringLiteral("sifirla")] = ad;
            } else {
                j[QStringLiteral("sifirla")] = QJsonValue::Null;
            }
        } else {
            const YaziSlotu& t = io.yazi;
            j[QStringLiteral("resim")] = resimGirdisi(o.resim);
            j[QStringLiteral("metin")] = t.yazimetni;
            j[QStringLiteral("font")] = t.yazifontadi;
            j[QStringLiteral("boy")] = t.yazifontboyu;
            // The flags are ints; only the value 1 is written as true.
            j[QStringLiteral("kalin")] = t.yazikalin == 1;
            j[QStringLiteral("italik")] = t.yaziitalik == 1;
            j[QStringLiteral("renk")] = renkMetni(t.yazirenk);
            j[QStringLiteral("konturRenk")] = renkMetni(t.yazikonturrenk);
            j[QStringLiteral("golgeRenk")] = renkMetni(t.yazigolgerenk);
            j[QStringLiteral("kontur")] = t.yazikonturboyu;
            j[QStringLiteral("golge")] = t.yazigolgeboyu;
            j[QStringLiteral("aci")] = t.yaziaci;
            // Written only when known; the reader treats the field as optional.
            if (!io.cizilenFont.isEmpty()) j[QStringLiteral("cizilenFont")] = io.cizilenFont;
        }
        ogeler.append(j);
    }
    // isDosyasi is null when the job names no source job; reading treats null and absence the
    // same.
    y.bilgi = QJsonDocument(QJsonObject{
        {QStringLiteral("surum"), IS_SURUMU},
        {QStringLiteral("isDosyasi"), is.kaynakDosya.isEmpty() ? QJsonValue() : QJsonValue(is.kaynakDosya)},
        {QStringLiteral("yon"), yonAdi(is.yon)},
        {QStringLiteral("panel"),
         QJsonObject{{QStringLiteral("en"), is.panel.width()}, {QStringLiteral("boy"), is.panel.height()}}},
        {QStringLiteral("ogeler"), ogeler}});
    return y;
}

// Runs is(i) for i in [0, n) on as many threads as there are cores, each taking the next i.
template <class Is> void havuzda(int n, const Is& is) {
    // Example: 8 cores and n = 3 give 3 workers; n = 0 gives one worker that finds nothing to do.
    const int isci = std::clamp(QThread::idealThreadCount(), 1, std::max(1, n));
    std::atomic<int> sira{0};
    paralelde(isci, [&](int) {
        // The atomic increment hands each index to exactly one worker, and each worker keeps
        // taking indices until they run out.
        for (int i = sira++; i < n; i = sira++)
            is(i);
    });
}

// ---- reading ----

[[noreturn]] void bozuk(const QString& neden) {
    // Every reading error is a std::runtime_error carrying its message; okuVeAnlat adds the file's
    // name.
    throw std::runtime_error(neden.toStdString());
}

// Example: path "ogeler[2]" and field "kutu" give "ogeler[2].kutu"; at the root, just the field.
QString alanAdi(const QString& yol, const QString& alan) {
    return yol.isEmpty() ? alan : yol + QLatin1Char('.') + alan;
}

[[noreturn]] void eksik(const QString& alan) {
    bozuk(QStringLiteral("İş bilgisinde \"%1\" alanı eksik ya da geçersiz.").arg(alan));
}

[[noreturn]] void aralikDisi(const QString& alan) {
    bozuk(QStringLiteral("İş bilgisinde \"%1\" alanının değeri izin verilen aralığın dışında.").arg(alan));
}

// Reads typed fields of one JSON object: a missing field or one of the wrong type throws eksik, a
// value outside its limits throws aralikDisi, each naming the field by its full path.
class Okuyucu {
  public:
    Okuyucu(const QJsonObject& j, QString yol) : j_(j), yol_(std::move(yol)) {}

    QJsonValue deger(const char* alan) const {
        const QJsonValue v = j_.value(QLatin1String(alan));
        // Only an absent field fails here; a null comes back for the caller to judge.
        if (v.isUndefined()) eksik(ad(alan));
        return v;
    }
    bool mantik(const char* alan) const {
        const QJsonValue v = deger(alan);
        if (!v.isBool()) eksik(ad(alan));
        return v.toBool();
    }
    int tam(const char* alan, int enaz, int encok) const {
        const QJsonValue v = deger(alan);
        if (!v.isDouble()) eksik(ad(alan));
        const double d = v.toDouble();
        // A fractional number such as 2.5 is invalid; 1000 written as 1e3 is accepted.
        if (d != std::floor(d)) eksik(ad(alan));
        // The range is checked on the double, so a huge value never reaches the int conversion.
        if (d < enaz || d > encok) aralikDisi(ad(alan));
        return int(d);
    }
    QString metin(const char* alan, qsizetype encok) const {
        const QJsonValue v = deger(alan);
        if (!v.isString()) eksik(ad(alan));
        if (v.toString().size() > encok) aralikDisi(ad(alan));
        return v.toString();
    }
    TColor renk(const char* alan) const {
        // The 16-character cap bounds the string first; renkOku then wants exactly seven.
        const auto c = renkOku(metin(alan, 16));
        if (!c) aralikDisi(ad(alan));
        return *c;
    }
    QString ad(const char* alan) const { return alanAdi(yol_, QLatin1String(alan)); }
    const QJsonObject& nesne() const { return j_; }

  private:
    QJsonObject j_;
    QString yol_;
};

QRect kutuOku(const Okuyucu& o) {
    const QJsonValue v = o.deger("kutu");
    // toArray gives an empty array for a non-array, so the one test covers both cases.
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 4) eksik(o.ad("kutu"));
    qint64 d[4];
    for (int i = 0; i < 4; ++i) {
        if (!a[i].isDouble() || a[i].toDouble() != std::floor(a[i].toDouble())) eksik(o.ad("kutu"));
        const double x = a[i].toDouble();
        if (x < IS_ASGARI_KONUM || x > IS_AZAMI_KONUM) aralikDisi(o.ad("kutu"));
        // The values fit in qint64, so the sums below cannot overflow.
        d[i] = qint64(x);
    }
    // Width and height are not negative, and the far edges stay in range as well.
    if (d[2] < 0 || d[3] < 0 || d[0] + d[2] > IS_AZAMI_KONUM || d[1] + d[3] > IS_AZAMI_KONUM)
        aralikDisi(o.ad("kutu"));
    // Example: x 100 with a width of IS_AZAMI_KONUM fails, since its right edge lies past the
    // limit.
    return QRect(int(d[0]), int(d[1]), int(d[2]), int(d[3]));
}

struct ResimAtfi {
    QString png;
    std::optional<TColor> anahtar; // none: automatic
};

std::optional<ResimAtfi> resimAtfi(const Okuyucu& o, const char* alan, bool bosOlabilir) {
    const QJsonValue v = o.deger(alan);
    // Null is accepted only where the caller allows an empty picture.
    if (v.isNull() && bosOlabilir) return std::nullopt;
    if (!v.isObject()) eksik(o.ad(alan));
    const Okuyucu r(v.toObject(), o.ad(alan));
    ResimAtfi a;
    a.png = r.metin("png", AZAMI_AD);
    // The entry name must pass zipAdiGuvenli before it is ever read from the zip.
    if (!zipAdiGuvenli(a.png)) bozuk(QStringLiteral("Güvensiz girdi adı: %1").arg(a.png));
    const QString anahtar = r.metin("anahtar", 16);
    if (anahtar != QLatin1String("otomatik")) {
        a.anahtar = renkOku(anahtar);
        if (!a.anahtar) aralikDisi(r.ad("anahtar"));
    }
    return a;
}

Bitmap anahtarli(const QImage& pikseller, const ResimAtfi& a) {
    Bitmap b(pikseller);
    if (a.anahtar)
        b.setSeffafRenk(*a.anahtar);
    else
        b.setOtomatik();
    return b;
}

// Reads is.json (capped at AZAMI_BILGI), checks the version, page and every item, and only then
// reads and decodes the picture entries they name; any failure throws.
Is oku(ZipOkuyucu& zip) {
    if (!zip.var(BILGI)) bozuk(QStringLiteral("İş bilgisi (%1) yok.").arg(BILGI));
    const QByteArray bilgi = zip.oku(BILGI, AZAMI_BILGI);
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(bilgi, &hata);
    if (hata.error != QJsonParseError::NoError)
        bozuk(
            QStringLiteral("İş bilgisi okunamadı: %1 (konum %2).").arg(hata.errorString()).arg(hata.offset));
    if (!belge.isObject()) bozuk(QStringLiteral("İş bilgisi okunamadı: bir nesne değil."));
    const Okuyucu kok(belge.object(), {});
    {
        const QJsonValue s = kok.deger("surum");
        if (!s.isDouble()) eksik(QStringLiteral("surum"));
        // Only exactly IS_SURUMU opens; an older or newer job is refused with both numbers in the
        // message.
        if (s.toDouble() != IS_SURUMU)
            bozuk(
                QStringLiteral("Bu iş dosyası sürüm %1; bu program yalnız sürüm %2 iş dosyalarını açabilir.")
                    .arg(s.toDouble())
                    .arg(IS_SURUMU));
    }
    Is is;
    const QString yon = kok.metin("yon", 16);
    if (yon == QLatin1String("dikey"))
        is.yon = SayfaYonu::Dikey;
    else if (yon == QLatin1String("yatay"))
        is.yon = SayfaYonu::Yatay;
    else
        aralikDisi(QStringLiteral("yon"));
    {
        const QJsonValue p = kok.deger("panel");
        if (!p.isObject()) eksik(QStringLiteral("panel"));
        const Okuyucu panel(p.toObject(), QStringLiteral("panel"));
        is.panel = QSize(panel.tam("en", 1, IS_AZAMI_KONUM), panel.tam("boy", 1, IS_AZAMI_KONUM));
    }
    // Optional: the job a recovery copy was made of.
    if (kok.nesne().contains(QLatin1String("isDosyasi")) &&
        !kok.nesne().value(QLatin1String("isDosyasi")).isNull()) {
        // Present and not null: then it must be a string of at most AZAMI_AD characters.
        is.kaynakDosya = kok.metin("isDosyasi", AZAMI_AD);
    }
    const QJsonValue ogelerDegeri = kok.deger("ogeler");
    if (!ogelerDegeri.isArray()) eksik(QStringLiteral("ogeler"));
    const QJsonArray ogeler = ogelerDegeri.toArray();

    // Every item is read and checked first; the entries it names are read and decoded after.
    int resimler = 0, yazilar = 0;
    // The picture references of one item, kept until decoding; its index matches is.ogeler.
    struct Bekleyen {
        std::optional<ResimAtfi> resim, renkli;
    };
    std::vector<Bekleyen> bekleyen;
    // One name per item, empty for a text or a picture with no source, so indices stay aligned
    // with is.ogeler.
    std::vector<QString> kaynakAdlari;
    for (qsizetype i = 0; i < ogeler.size(); ++i) {
        const QString yol = QStringLiteral("ogeler[%1]").arg(i);
        if (!ogeler[i].isObject()) eksik(yol);
        const Okuyucu o(ogeler[i].toObject(), yol);
        IsOgesi io;
        const QString tur = o.metin("tur", 16);
        if (tur != RESIM && tur != YAZI) aralikDisi(o.ad("tur"));
        // Counted per kind while reading: the picture past MAKSRESIM, or the text past MAKSYAZI,
        // stops the read.
        if ((tur == RESIM ? ++resimler : ++yazilar) > (tur == RESIM ? MAKSRESIM : MAKSYAZI))
            bozuk(tur == RESIM ? QStringLiteral("İşte %1 resimden fazlası var.").arg(MAKSRESIM)
                               : QStringLiteral("İşte %1 yazıdan fazlası var.").arg(MAKSYAZI));
        io.oge.hint = tur;
        io.oge.kutu = kutuOku(o);
        io.oge.seffaf = o.mantik("seffaf");
        io.oge.gorunur = o.mantik("gorunur");
        Bekleyen b;
        if (tur == RESIM) {
            b.resim = resimAtfi(o, "resim", false);
            b.renkli = resimAtfi(o, "renkli", true);
            io.resim.resimgriton = o.mantik("griton");
            io.resim.resimbeyazfon = o.mantik("beyazfon");
            io.resim.ilkbeyazfon = o.mantik("ilkbeyazfon");
            io.resim.resimkaynak = o.metin("kaynak", AZAMI_AD);
            const QJsonValue s = o.deger("sifirla");
            QString kaynak;
            if (!s.isNull()) {
                kaynak = o.metin("sifirla", AZAMI_AD);
                if (!zipAdiGuvenli(kaynak)) bozuk(QStringLiteral("Güvensiz girdi adı: %1").arg(kaynak));
                // The extension comes from the entry name, so saving the job again keeps it.
                io.sifirlaUzanti = uzanti(kaynak);
            }
            // Pushed for every picture, empty or not, to keep the alignment.
            kaynakAdlari.push_back(kaynak);
        } else {
            // The picture the text was drawn as, when the job keeps it.
            b.resim = resimAtfi(o, "resim", true);
            YaziSlotu& t = io.yazi;
            t.yazimetni = o.metin("metin", AZAMI_METIN);
            // An empty text is refused; isYap never saves one.
            if (t.yazimetni.isEmpty()) aralikDisi(o.ad("metin"));
            t.yazifontadi = o.metin("font", AZAMI_AD);
            t.yazifontboyu = o.tam("boy", 1, AZAMI_FONT_BOYU);
            t.yazikalin = o.mantik("kalin") ? 1 : 0;
            t.yaziitalik = o.mantik("italik") ? 1 : 0;
            t.yazirenk = o.renk("renk");
            t.yazikonturrenk = o.renk("konturRenk");
            t.yazigolgerenk = o.renk("golgeRenk");
            t.yazikonturboyu = o.tam("kontur", -AZAMI_CIZGI, AZAMI_CIZGI);
            t.yazigolgeboyu = o.tam("golge", -AZAMI_CIZGI, AZAMI_CIZGI);
            t.yaziaci = o.tam("aci", 0, 270);
            // The angle must be 0, 90, 180 or 270.
            if (t.yaziaci % 90 != 0) aralikDisi(o.ad("aci"));
            t.yaziyerlesti = true;
            // Optional: the family the text was drawn in where it was saved.
            if (o.nesne().contains(QLatin1String("cizilenFont")))
                io.cizilenFont = o.metin("cizilenFont", AZAMI_AD);
            // An empty name keeps a text's slot aligned.
            kaynakAdlari.emplace_back();
        }
        is.ogeler.push_back(std::move(io));
        bekleyen.push_back(std::move(b));
    }

    // The bitmaps: each entry read once (in the container's order of use) and decoded on every core.
    QHash<QString, int> sira;
    // The names in first-use order with no repeats; sira maps each to its index, so a PNG named by
    // several items is decoded once.
    std::vector<QString> adlar;
    for (const Bekleyen& b : bekleyen)
        for (const auto* a : {&b.resim, &b.renkli})
            if (*a && !sira.contains((*a)->png)) {
                sira.insert((*a)->png, int(adlar.size()));
                adlar.push_back((*a)->png);
            }
    std::vector<QByteArray> veriler;
    for (const QString& ad : adlar)
        veriler.push_back(zip.oku(ad)); // a missing entry: "Girdi bulunamadı"
    std::vector<QImage> pikseller(adlar.size());
    std::vector<QString> hatalar(adlar.size());
    std::atomic<bool> bellekYok{false};
    havuzda(int(adlar.size()), [&](int i) {
        try {
            pikseller[i] = pngCoz(veriler[i]);
            // Each encoded buffer is freed once decoded, lowering the peak memory.
            veriler[i] = QByteArray();
        } catch (const std::bad_alloc&) {
            bellekYok = true;
        } catch (const std::exception& e) {
            hatalar[i] =
                QStringLiteral("Resim çözülemedi: %1 (%2)").arg(adlar[i], QString::fromUtf8(e.what()));
        }
    });
    if (bellekYok) throw std::bad_alloc();
    for (const QString& h : hatalar)
        if (!h.isEmpty()) bozuk(h);

    for (size_t i = 0; i < is.ogeler.size(); ++i) {
        IsOgesi& io = is.ogeler[i];
        const Bekleyen& b = bekleyen[i];
        // Several bitmaps may share one decoded image.
        if (b.resim) io.oge.resim = anahtarli(pikseller[sira.value(b.resim->png)], *b.resim);
        // Only pictures carry a colour master and a reset source.
        if (io.oge.hint != RESIM) continue;
        if (b.renkli) io.resim.resimrenkli = anahtarli(pikseller[sira.value(b.renkli->png)], *b.renkli);
        const QString& kaynak = kaynakAdlari[i];
        if (kaynak.isEmpty()) continue;
        io.sifirlaVeri = zip.oku(kaynak, AZAMI_SIFIRLA);
        // The source must be non-empty and its first 16 bytes recognised as a picture format.
        if (io.sifirlaVeri.isEmpty() || bicimTani(io.sifirlaVeri.left(16)) == ResimBicimi::Yok)
            bozuk(QStringLiteral("Resim çözülemedi: %1 (tanınan bir resim dosyası değil)").arg(kaynak));
    }
    return is;
}

QString acilamadi(const QString& ad, const QString& neden) {
    // Example: a path and a reason give the quoted path with native separators, a newline, then
    // the reason.
    return QStringLiteral("\"%1\" açılamadı.\n%2").arg(QDir::toNativeSeparators(ad), neden);
}

Is okuVeAnlat(const std::function<std::unique_ptr<ZipOkuyucu>()>& ac, const QString& ad) {
    try {
        // ac runs inside the try, so an error opening the zip is wrapped as well.
        std::unique_ptr<ZipOkuyucu> zip = ac();
        return oku(*zip);
    } catch (const std::bad_alloc&) {
        // Out of memory is passed through unwrapped.
        throw;
    } catch (const ZipHatasi& e) {
        throw IsHatasi(acilamadi(ad, e.neden()).toStdString());
    } catch (const std::exception& e) {
        throw IsHatasi(acilamadi(ad, QString::fromStdString(e.what())).toStdString());
    }
}

} // namespace

// Only the orientation and the items are filled here.
Is isYap(const SayfaDurumu& d) {
    Is is;
    is.yon = d.sayfa.yon;
    for (const OgeDurumu& o : d.ogeler) {
        // An item that shows nothing (a picture not yet filled, a text without characters) is no
        // part of the job.
        if (o.resim.bos() || (o.hint == YAZI && d.kayit.yazi(o.tag).yazimetni.isEmpty())) continue;
        IsOgesi io;
        io.oge = o;
        if (o.hint == RESIM) {
            io.resim = d.kayit.resim(o.tag);
            // The source file is read only at save time, in yazimHazirla, when the job holds no
            // source bytes.
            io.sifirlaYolu = io.resim.resimyol;
            io.sifirlaUzanti = uzanti(io.resim.resimyol);
        } else {
            io.yazi = d.kayit.yazi(o.tag);
            // The family the text was actually drawn in, kept alongside the chosen font.
            io.cizilenFont = cizilenAile(yaziStili(io.yazi));
        }
        is.ogeler.push_back(std::move(io));
    }
    return is;
}

// The page input holds pointers into is, so it must not outlive the job; only visible items with
// pixels are drawn, in job order.
SayfaGirdisi isSayfasi(const Is& is) {
    SayfaModeli s;
    if (is.yon == SayfaYonu::Yatay) s.yatay();
    SayfaGirdisi g = bosSayfaGirdisi(s, is.panel.height());
    for (const IsOgesi& io : is.ogeler)
        if (io.oge.gorunur && !io.oge.resim.bos())
            g.ogeler.push_back({io.oge.kutu, &io.oge.resim, io.oge.seffaf});
    return g;
}

QImage isOnizlemesi(const Is& is) {
    // Composed a little larger than the thumbnail and reduced smoothly to it.
    const QImage sayfa = sayfaciz(isSayfasi(is), 44);
    // A null page gives a null thumbnail; isKaydet then has empty thumbnail bytes and reports a
    // lack of memory.
    if (sayfa.isNull()) return {};
    return sayfa.scaled(ONIZLEME_KENARI, ONIZLEME_KENARI, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Sonuc isKaydet(const QString& dosya, const Is& is) {
    Sonuc s{dosya, kayitEngeli(dosya)};
    // A non-empty reason from kayitEngeli means the file cannot be written; nothing else is tried.
    if (!s.hata.isEmpty()) return s;
    try {
        Yazim y = yazimHazirla(is);
        // Every bitmap and the thumbnail encoded on every core.
        const int n = int(y.resimler.size());
        // One slot per picture entry and a last one, index n, for the thumbnail.
        std::vector<QByteArray> pngler(n + 1);
        havuzda(n + 1, [&](int i) {
            if (i < n) {
                pngler[i] = pngKodla(y.resimler[i].second, IS_PNG_SEVIYESI);
            } else {
                const QImage kucuk = isOnizlemesi(is);
                if (!kucuk.isNull()) pngler[i] = pngKodla(kucuk, IS_PNG_SEVIYESI);
            }
        });
        // An empty encoding stops the save before the zip file is made.
        for (const QByteArray& p : pngler)
            if (p.isEmpty())
                return Sonuc{dosya, kaydedilemedi(dosya, QStringLiteral("İş için yeterli bellek yok."))};
        ZipYazici zip(dosya);
        // is.json first, then the pictures in number order, the reset sources, and the thumbnail
        // last.
        zip.ekle(BILGI, y.bilgi.toJson(QJsonDocument::Indented), true);
        for (int i = 0; i < n; ++i)
            zip.ekle(y.resimler[i].first, pngler[i], false);
        for (const auto& [ad, veri] : y.kaynaklar)
            zip.ekle(ad, veri, false);
        zip.ekle(ONIZLEME, pngler[n], false);
        const QString neden = zip.kapat();
        // An empty reason from kapat means the file was written.
        if (!neden.isEmpty()) s.hata = kaydedilemedi(dosya, neden);
    } catch (const std::bad_alloc&) {
        s.hata = kaydedilemedi(dosya, QStringLiteral("İş için yeterli bellek yok."));
    }
    return s;
}

Is isAc(const QString& dosya, qint64 acmaSiniri) {
    // The lambda is called inside okuVeAnlat before it returns, so capturing by reference is
    // enough.
    return okuVeAnlat([&] { return std::make_unique<ZipOkuyucu>(dosya, acmaSiniri); }, dosya);
}

Is isAcBellekten(const QByteArray& veri, const QString& ad, qint64 acmaSiniri) {
    return okuVeAnlat([&] { return ZipOkuyucu::bellekten(veri, acmaSiniri); }, ad);
}

// The edges are scaled rather than the size, so boxes that touched still touch. Example: old width
// 200, new 300, box x 10 width 20 gives edges 15 and 45, so x 15 width 30.
QRect isKutusuOlcekle(const QRect& kutu, QSize eski, QSize yeni) {
    // Equal sizes, or either one empty, leave the box as it is; no division by zero follows.
    if (eski == yeni || eski.isEmpty() || yeni.isEmpty()) return kutu;
    const auto olcek = [](int v, int yeniBoy, int eskiBoy) {
        return int(yuvarla(Genis(v) * Genis(yeniBoy) / Genis(eskiBoy)));
    };
    const int sol = olcek(kutu.x(), yeni.width(), eski.width());
    const int sag = olcek(kutu.x() + kutu.width(), yeni.width(), eski.width());
    const int ust = olcek(kutu.y(), yeni.height(), eski.height());
    const int alt = olcek(kutu.y() + kutu.height(), yeni.height(), eski.height());
    return QRect(sol, ust, sag - sol, alt - ust);
}

QString isDosyaAdi(const QString& secilen) {
    // The extension is added unless the name already ends with it, in any case.
    if (secilen.endsWith(IS_UZANTISI, Qt::CaseInsensitive)) return secilen;
    return secilen + IS_UZANTISI;
}

} // namespace lokumix
