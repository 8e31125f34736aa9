/*
 * Sets the paper and sheet sizes for either orientation, and fits the paper to scale into the
 * on-screen work area with the sheet centred on it.
 */
#include "sheet/sayfa.h"

namespace lokumix {

QString yonMetni(SayfaYonu yon) {
    return yon == SayfaYonu::Yatay ? QStringLiteral("Yatay") : QStringLiteral("Dikey");
}

void SayfaModeli::dikey() {
    sayfasecildi = true;
    yon = SayfaYonu::Dikey;
    kagiten = A4EN;
    kagitboy = A4BOY;
    hamuren = HAMUREN;
    hamurboy = HAMURBOY;
}

void SayfaModeli::yatay() {
    sayfasecildi = true;
    yon = SayfaYonu::Yatay;
    // Landscape swaps the portrait sides, so the paper becomes 297 x 210 and the sheet 280 x 196.
    kagiten = A4BOY;
    kagitboy = A4EN;
    hamuren = HAMURBOY;
    hamurboy = HAMUREN;
}

QPoint ortaKonum(QSize ebeveyn, QSize cocuk) {
    return QPoint(tavan(Genis(ebeveyn.width() - cocuk.width()) / 2),
                  tavan(Genis(ebeveyn.height() - cocuk.height()) / 2));
}

std::optional<KagitYerlesimi> kagitYerlesimi(int masaEn, int masaBoy, const SayfaModeli& sayfa) {
    constexpr int PAY = 24;
    // Without this, the paper's side would be built from zero or negative pixels.
    if (masaEn <= PAY || masaBoy <= PAY) return std::nullopt;
    const Genis rm = Genis(masaEn) / Genis(masaBoy);
    const Genis rp = Genis(sayfa.kagiten) / Genis(sayfa.kagitboy);
    KagitYerlesimi y;
    int en, boy;
    // A 1000 x 600 work area with portrait paper gives rp ≈ 0.707, which is below rm ≈ 1.667, so
    // the height 576 limits and the width comes from tavan(0.707 × 576 ≈ 407.3).
    if (rp > rm) {
        en = masaEn - PAY;
        boy = tavan(en / rp);
        y.olcek = Genis(boy) / sayfa.kagitboy;
    } else {
        boy = masaBoy - PAY;
        en = tavan(rp * boy);
        y.olcek = Genis(en) / sayfa.kagiten;
    }
    y.kagit = QRect(ortaKonum(QSize(masaEn, masaBoy), QSize(en, boy)), QSize(en, boy));
    // The sheet takes the paper's scale and is centred in the paper, so its rectangle is relative
    // to the paper.
    const QSize hamur(tavan(sayfa.hamuren * y.olcek), tavan(sayfa.hamurboy * y.olcek));
    y.hamur = QRect(ortaKonum(QSize(en, boy), hamur), hamur);
    return y;
}

} // namespace lokumix
