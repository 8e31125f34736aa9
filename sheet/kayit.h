#pragma once
// The registry of the items on the sheet: per-slot data of pictures and texts, the counters and
// limits.
#include "core/renk.h"
#include "core/sayisal.h"
#include "platform/bitmap.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <array>
#include <vector>

namespace lokumix {

constexpr int MAKSRESIM = 20; // pictures on the sheet at the same time
constexpr int MAKSYAZI = 20;  // text slots in one run
constexpr int RESIMTABLOSU = 100;

inline const QString RESIM = QStringLiteral("resim");
inline const QString YAZI = QStringLiteral("yazi");
inline const QString TARAYICI = QStringLiteral("tarayici");

struct ResimSlotu {
    QString resimkaynak; // where the picture came from (a path, "tarayici", "Kopya n", a saved name)
    QString resimyol;    // the working file it is (re)loaded from
    Bitmap resimrenkli;  // the colour master
    bool resimbeyazfon = false;
    // The white background the slot was made with: on for a file or a scan, the source's flag at
    // that moment for a copy. A reset starts from it when the source name has no extension.
    bool ilkbeyazfon = true;
    bool resimgriton = false;
    // resimyol is a working copy this run made in its private folder (not a scan, not the user's file).
    bool calismaKopyasi = false;
};

struct YaziSlotu {
    QString yazimetni;
    int yazifontboyu = 0;
    QString yazifontadi;
    int yazikalin = 0;
    int yaziitalik = 0;
    int yazikonturboyu = 0;
    int yazigolgeboyu = 0;
    TColor yazirenk = 0;
    TColor yazikonturrenk = 0;
    TColor yazigolgerenk = 0;
    int yaziaci = 0;
    int yazien = 0;
    int yaziboy = 0;
    bool yaziyerlesti = false;
};

class Kayit {
  public:
    int resimsayisi = 0;
    int yazisayisi = 0;
    int sonresim = 0;
    int sonyazi = 0;

    // The slot's data; picture slots are numbered from 1 and the table grows past its first 100
    // entries when a long run needs more.
    ResimSlotu& resim(int slot);
    YaziSlotu& yazi(int slot);
    // Reading: a copy of the slot's data (a slot past the table, or 0, reads as an empty one). A
    // copy, as the tables are shared between copies of the registry and a write to one moves it:
    // a reference kept across a change would be left pointing at nothing.
    ResimSlotu resim(int slot) const;
    YaziSlotu yazi(int slot) const;

    // Hands out the next picture slot number and gives it fresh data.
    int yeniResimSlotu();
    // Hands out the next text slot number (the caller has checked the limit).
    int yeniYaziSlotu();
    // Frees a deleted picture's data, its colour master above all. Its working file then has one
    // user less.
    void resimBirak(int slot);
    // How many pictures still hold yol as their working file: the slots not yet freed that name it.
    // A duplicate shares its source's file, which stays until the last of them goes.
    int calismaDosyasiKullanicisi(const QString& yol) const;
    // The data of a duplicate: slot hedef (fresh from yeniResimSlotu) gets the source "Kopya " and
    // hedef - 1, a colour master of its own, the source's working file and the source's look (its
    // grayscale, white background and transparency flags), so the copy behaves as its source does;
    // the source's white background now is also the one a reset of the copy gives back.
    void resimCogalt(int kaynak, int hedef);
    int resimKapasitesi() const { return int(resimler_.size()) - 1; }
    // Every entry, for reading the registry as a whole (entry 0 is the scratch).
    const QList<ResimSlotu>& resimTablosu() const { return resimler_; }
    const QList<YaziSlotu>& yaziTablosu() const { return yazilar_; }

  private:
    // Shared between copies until one of them writes: a kept value of the sheet costs little.
    QList<ResimSlotu> resimler_ = QList<ResimSlotu>(RESIMTABLOSU + 1);
    QList<YaziSlotu> yazilar_ = QList<YaziSlotu>(MAKSYAZI + 1);
};

// "En Fazla 20 Resim Ekleyebilirsiniz..." and "Sadece 20 adet yazı ekleyebilirsiniz...".
QString resimSiniriMesaji();
QString yaziSiniriMesaji();

// A size in sheet pixels as centimetres: rounded to one decimal with ties to even, shortest form,
// the locale's decimal separator, followed by " cm".
QString cmMetni(int piksel, Genis olcek, const QLocale& yerel);

// The layer preview: at most 90 x 90 with the item's aspect, placed 2 px up and left of the centre.
QSize onizlemeBoyutu(QSize oge);
QPoint onizlemeKonumu(QSize panel, QSize onizleme);
// The name shown over the preview: its first 15 characters.
QString tabakaAdi(const QString& ad);
// The file-name part of a path: after the last '/' (or '\').
QString dosyaAdiKismi(const QString& yol);

} // namespace lokumix
