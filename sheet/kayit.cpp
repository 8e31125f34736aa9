/*
 * Keeps the per-slot data of pictures and texts in two tables indexed by slot number, with entry 0
 * as a scratch that out-of-range writes land on. It also builds the size, preview and message
 * texts the sheet shows. Picture slots come from yeniResimSlotu and grow their table as needed,
 * while the text table stays at MAKSYAZI + 1 entries.
 */
#include "sheet/kayit.h"

namespace lokumix {

ResimSlotu& Kayit::resim(int slot) {
    if (slot < 1) slot = 0; // slot 0 is never a picture; its entry is a harmless scratch
    // Slot 150 on a 101-entry table grows it to 151 entries, the new ones empty.
    if (slot >= resimler_.size()) resimler_.resize(slot + 1);
    return resimler_[slot];
}

YaziSlotu& Kayit::yazi(int slot) {
    // The text table never grows: a slot outside 1 to MAKSYAZI writes into scratch entry 0.
    if (slot < 1 || slot > MAKSYAZI) slot = 0;
    return yazilar_[slot];
}

ResimSlotu Kayit::resim(int slot) const {
    return slot >= 1 && slot < resimler_.size() ? resimler_.at(slot) : ResimSlotu{};
}

YaziSlotu Kayit::yazi(int slot) const {
    return slot >= 1 && slot <= MAKSYAZI ? yazilar_.at(slot) : YaziSlotu{};
}

int Kayit::yeniResimSlotu() {
    ++sonresim;
    resim(sonresim) = ResimSlotu{};
    return sonresim;
}

int Kayit::yeniYaziSlotu() {
    ++sonyazi;
    yazi(sonyazi) = YaziSlotu{};
    return sonyazi;
}

void Kayit::resimBirak(int slot) {
    if (slot >= 1 && slot < resimler_.size()) resimler_[slot] = ResimSlotu{};
}

int Kayit::calismaDosyasiKullanicisi(const QString& yol) const {
    // An empty path counts no users; scratch entry 0 is skipped.
    if (yol.isEmpty()) return 0;
    int n = 0;
    for (qsizetype i = 1; i < resimler_.size(); ++i)
        if (resimler_.at(i).resimyol == yol) ++n;
    return n;
}

void Kayit::resimCogalt(int kaynak, int hedef) {
    if (kaynak < 1 || hedef < 1 || kaynak == hedef) return;
    const ResimSlotu k = resim(kaynak); // a copy: resim(hedef) may grow the table
    ResimSlotu& h = resim(hedef);
    // hedef 5 is named "Kopya 4".
    h.resimkaynak = QStringLiteral("Kopya ") + QString::number(hedef - 1);
    h.resimyol = k.resimyol;
    h.calismaKopyasi = k.calismaKopyasi;
    h.resimrenkli = k.resimrenkli; // a master of its own: the pixels part on the first write
    h.resimgriton = k.resimgriton;
    h.resimbeyazfon = k.resimbeyazfon;
    h.ilkbeyazfon = k.resimbeyazfon;
}

QString resimSiniriMesaji() {
    return QStringLiteral("En Fazla ") + QString::number(MAKSRESIM) +
           QStringLiteral(" Resim Ekleyebilirsiniz...");
}

QString yaziSiniriMesaji() {
    return QStringLiteral("Sadece ") + QString::number(MAKSYAZI) +
           QStringLiteral(" adet yazı ekleyebilirsiniz...");
}

QString cmMetni(int piksel, Genis olcek, const QLocale& yerel) {
    if (olcek <= 0) return QString();
    // 945 px at olcek 3.78 gives 25.0, shown as "25 cm"; an olcek of zero or less gives an empty
    // text.
    const Genis cm = yuvarlaOnda(Genis(piksel) / olcek / 10.0L);
    QLocale l = yerel;
    // Without group separators, 1234.5 in a Turkish locale reads "1234,5".
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(double(cm), 'g', QLocale::FloatingPointShortest) + QStringLiteral(" cm");
}

QSize onizlemeBoyutu(QSize oge) {
    const int w = oge.width(), h = oge.height();
    // An empty or negative size gives the full 90 x 90. Otherwise the longer side is 90, so 200 x
    // 100 gives 90 x 45.
    if (w <= 0 || h <= 0) return QSize(90, 90);
    if (w < h) return QSize(tavan(90.0L * w / h), 90);
    return QSize(90, tavan(90.0L / w * h));
}

QPoint onizlemeKonumu(QSize panel, QSize onizleme) {
    // A 90 x 90 preview on a 100 x 100 panel sits at (3, 3).
    return QPoint(tavan(Genis(panel.width() - onizleme.width()) / 2) - 2,
                  tavan(Genis(panel.height() - onizleme.height()) / 2) - 2);
}

QString tabakaAdi(const QString& ad) {
    return ad.left(15);
}

QString dosyaAdiKismi(const QString& yol) {
    // With neither separator i is -1 and the whole path is returned; a/b\c.png gives c.png.
    const int i = std::max(yol.lastIndexOf(QLatin1Char('/')), yol.lastIndexOf(QLatin1Char('\\')));
    return yol.mid(i + 1);
}

} // namespace lokumix
