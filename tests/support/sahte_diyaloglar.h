#pragma once
// Dialogs that answer from a script and remember what they were shown.
#include "platform/diyaloglar.h"
#include "platform/taramadiyalogu.h"
#include "platform/yaziciayaridiyalogu.h"

#include <QList>
#include <deque>

namespace lokumix::test {

class SahteDiyaloglar : public Diyaloglar {
  public:
    struct Mesaj {
        QString metin;
        bool ekranOrtasi;
    };
    QList<Mesaj> mesajlar;
    QStringList sorulanlar;
    bool sorCevabi = true;

    // The question about unsaved work: what it said, and the answers, in turn (Kaydetme when none
    // is left).
    QStringList kayitSorulari;
    std::deque<KayitCevabi> kayitSorusuCevaplari;

    // Recovery copies offered: what each said, and the answers in turn (Sonra when none is left).
    QList<KurtarmaSorusu> kurtarmaSorulari;
    std::deque<KurtarmaCevabi> kurtarmaCevaplari;

    std::deque<QString> acilacaklar; // answers of the open dialog; empty string = cancel
    int acmaSayisi = 0;

    struct KayitCagrisi {
        QString baslik, filtre, oneri;
        int filtreSirasi;
    };
    QList<KayitCagrisi> kayitCagrilari;
    std::deque<std::optional<Kayit>> kayitCevaplari;

    int yaziciSecmeSayisi = 0;
    bool yaziciCevabi = false;
    std::function<void(QPrinter&)> yaziciHazirla;

    std::optional<QColor> renkCevabi;

    // Whether a printer is set up; nothing asks the real print system.
    std::optional<bool> yaziciKuruluCevabi = true;
    // The preview: what it was handed, and what the test does while it is open.
    int onizlemeSayisi = 0;
    std::function<void(QPrinter& yazici, const std::function<void(QPrinter&)>& ciz,
                       const std::function<void()>& yazdir)>
        onizlemede;
    // The scanner: the real dialog, which the script drives (it sees the dialog before it is shown);
    // when taramaCevabi is set, that answer without any dialog; with neither, a cancelled dialog.
    int taramaSayisi = 0;
    std::function<void(TaramaDiyalogu*)> taramaBetigi;
    std::optional<TaramaSonucu> taramaCevabi;

    // The printer calibration: the real dialog, which the script drives (it sees the dialog before
    // it is shown); without a script, a cancelled dialog. The request it was given is kept.
    int yaziciAyariSayisi = 0;
    std::optional<YaziciAyariIstegi> yaziciAyariIstegi;
    std::function<void(YaziciAyariDiyalogu*)> yaziciAyariBetigi;

    void mesaj(QWidget*, const QString& metin, bool ekranOrtasi) override {
        mesajlar.append({metin, ekranOrtasi});
    }
    bool sor(QWidget*, const QString&, const QString& metin) override {
        sorulanlar << metin;
        return sorCevabi;
    }
    KayitCevabi kaydedilsinMi(QWidget*, const QString& metin) override {
        kayitSorulari << metin;
        if (kayitSorusuCevaplari.empty()) return KayitCevabi::Kaydetme;
        const KayitCevabi c = kayitSorusuCevaplari.front();
        kayitSorusuCevaplari.pop_front();
        return c;
    }
    KurtarmaCevabi kurtarilsinMi(QWidget*, const KurtarmaSorusu& soru) override {
        kurtarmaSorulari << soru;
        if (kurtarmaCevaplari.empty()) return KurtarmaCevabi::Sonra;
        const KurtarmaCevabi c = kurtarmaCevaplari.front();
        kurtarmaCevaplari.pop_front();
        return c;
    }
    QString dosyaAc(QWidget*, const QString&) override {
        ++acmaSayisi;
        if (acilacaklar.empty()) return QString();
        QString d = acilacaklar.front();
        acilacaklar.pop_front();
        return d;
    }
    std::optional<Kayit> kaydet(QWidget*, const QString& baslik, const QString& filtre, const QString& oneri,
                                int filtreSirasi) override {
        kayitCagrilari.append({baslik, filtre, oneri, filtreSirasi});
        if (kayitCevaplari.empty()) return std::nullopt;
        // The answer is moved out whole, engaged or not: copying the optional as it stands in the
        // queue reads a member the compiler cannot prove set for an empty answer.
        std::optional<Kayit> c;
        c.swap(kayitCevaplari.front());
        kayitCevaplari.pop_front();
        return c;
    }
    bool yaziciSec(QWidget*, QPrinter& yazici) override {
        ++yaziciSecmeSayisi;
        if (yaziciCevabi && yaziciHazirla) yaziciHazirla(yazici);
        return yaziciCevabi;
    }
    std::optional<QColor> renkSec(QWidget*, const QColor&) override { return renkCevabi; }
    bool yaziciKurulu() override {
        return yaziciKuruluCevabi ? *yaziciKuruluCevabi : Diyaloglar::yaziciKurulu();
    }

    void onizle(QWidget*, QPrinter& yazici, const std::function<void(QPrinter&)>& ciz,
                const std::function<void()>& yazdir) override {
        ++onizlemeSayisi;
        if (onizlemede) onizlemede(yazici, ciz, yazdir);
    }

    TaramaSonucu tara(QWidget* sahip, const TaramaIstegi& istek) override {
        ++taramaSayisi;
        if (taramaCevabi) return *taramaCevabi;
        if (!taramaBetigi) return TaramaSonucu{};
        return TaramaDiyalogu::calistir(sahip, istek, taramaBetigi);
    }

    bool yaziciAyari(QWidget* sahip, const YaziciAyariIstegi& istek) override {
        ++yaziciAyariSayisi;
        yaziciAyariIstegi = istek;
        if (!yaziciAyariBetigi) return false;
        return YaziciAyariDiyalogu::calistir(sahip, istek, yaziciAyariBetigi);
    }

    QStringList mesajMetinleri() const {
        QStringList l;
        for (const auto& m : mesajlar)
            l << m.metin;
        return l;
    }
};

} // namespace lokumix::test
