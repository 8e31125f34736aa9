// Busy work: the busy cursor, a window that goes on painting, and no second start of a command
// by a click made while it runs.
#include "platform/mesgul.h"
#include "support/pencere.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>
#include <stdexcept>

using namespace lokumix;
using namespace lokumix::test;
using namespace std::chrono_literals;

namespace {

class BoyamaSayaci : public QObject {
  public:
    int sayi = 0;
    std::promise<void>* bekleyen = nullptr;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++sayi;
            if (bekleyen) std::exchange(bekleyen, nullptr)->set_value();
        }
        return false;
    }
};

bool bekleyenImlec() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

} // namespace

// While the work runs on its thread the window paints (a repaint asked for from the window's
// side reaches it before the work ends), the cursor is busy, a click goes nowhere and the window
// does not close; afterwards
// all is as before and the result comes back.
TEST(Mesgul, PencereBoyanirImlecMesgulTiklamaYutulur) {
    QWidget pencere;
    auto* dugme = new QPushButton(QStringLiteral("Kaydet"), &pencere);
    dugme->resize(80, 30);
    int tiklama = 0;
    QObject::connect(dugme, &QPushButton::clicked, [&] { ++tiklama; });
    pencere.resize(200, 100);
    pencere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
    BoyamaSayaci sayac;
    dugme->installEventFilter(&sayac);

    std::promise<void> boyandi;
    bool imlecMesgul = false, mesgul = false, kapanmadi = false;
    QTimer::singleShot(0, [&] {
        imlecMesgul = bekleyenImlec();
        mesgul = mesgulMu();
        QTest::mouseClick(dugme, Qt::LeftButton);
        QTest::keyClick(dugme, Qt::Key_Space);
        kapanmadi = !pencere.close() && pencere.isVisible();
        sayac.bekleyen = &boyandi;
        dugme->update();
    });
    const int sonuc = mesgulIken([&] {
        // Ends only once the button has been painted again (or after a generous wait).
        return boyandi.get_future().wait_for(20s) == std::future_status::ready ? 42 : -1;
    });
    EXPECT_EQ(sonuc, 42) << "the window did not paint while the work ran";
    EXPECT_TRUE(imlecMesgul);
    EXPECT_TRUE(mesgul);
    EXPECT_EQ(tiklama, 0);
    EXPECT_TRUE(kapanmadi) << "the window closed under the work";

    EXPECT_FALSE(mesgulMu());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(dugme, Qt::LeftButton);
    EXPECT_EQ(tiklama, 1);
    EXPECT_TRUE(pencere.close());
}

TEST(Mesgul, HataCagiranaDonerIcIceIsDogrudanCalisir) {
    EXPECT_THROW(mesgulIken([]() -> int { throw std::runtime_error("bozuk"); }), std::runtime_error);
    EXPECT_FALSE(mesgulMu());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Work started from within busy work runs at once, on the caller's thread.
    const auto ic = mesgulIken([] { return mesgulIken([] { return std::this_thread::get_id(); }); });
    EXPECT_TRUE(ic != std::this_thread::get_id());
    bool calisti = false;
    mesgulIken([&] { calisti = true; });
    EXPECT_TRUE(calisti);
}

namespace {

// A check made from the window's side while a command runs: whether it came while the command was
// busy, with the busy cursor, and a second click on the command's button, which must go nowhere.
struct Yoklama {
    bool geldi = false, mesgul = false, imlec = false;
    void kur(QWidget* ikinciTiklama) {
        QTimer::singleShot(0, [this, ikinciTiklama] {
            geldi = true;
            mesgul = mesgulMu();
            imlec = bekleyenImlec();
            if (ikinciTiklama) QTest::mouseClick(ikinciTiklama, Qt::LeftButton);
        });
    }
};

struct MesgulKomut : ::testing::Test {
    QTemporaryDir klasor;
    Pencere p;
    void SetUp() override {
        ASSERT_TRUE(klasor.isValid());
        p->dikeysayfaClick();
    }
};

} // namespace

TEST_F(MesgulKomut, YazdirmaIkiKezBaslamaz) {
    p.resimKoy(QSize(300, 200));
    p.diyaloglar.yaziciCevabi = true;
    p.diyaloglar.yaziciHazirla = [&](QPrinter& y) {
        y.setOutputFormat(QPrinter::PdfFormat);
        y.setOutputFileName(klasor.filePath("baski.pdf"));
    };
    Yoklama y;
    y.kur(p->yazdir);
    QTest::mouseClick(p->yazdir, Qt::LeftButton);
    EXPECT_TRUE(y.geldi);
    EXPECT_TRUE(y.mesgul);
    EXPECT_TRUE(y.imlec);
    EXPECT_EQ(p.diyaloglar.yaziciSecmeSayisi, 1);
    EXPECT_TRUE(QFileInfo(klasor.filePath("baski.pdf")).size() > 0);
    EXPECT_TRUE(p.diyaloglar.mesajlar.isEmpty());
}

TEST_F(MesgulKomut, SayfaKaydiIkiKezBaslamaz) {
    p.resimKoy(QSize(300, 200));
    p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{klasor.filePath("sayfa"), 1});
    p.diyaloglar.kayitCevaplari.push_back(Diyaloglar::Kayit{klasor.filePath("ikinci"), 1});
    Yoklama y;
    y.kur(p->kaydet);
    QTest::mouseClick(p->kaydet, Qt::LeftButton);
    EXPECT_TRUE(y.geldi);
    EXPECT_TRUE(y.mesgul);
    EXPECT_TRUE(y.imlec);
    EXPECT_EQ(p.diyaloglar.kayitCagrilari.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(klasor.filePath("sayfa.jpg")));
    EXPECT_FALSE(QFileInfo::exists(klasor.filePath("ikinci.jpg")));
}

TEST_F(MesgulKomut, ResimYuklemeMesgulGosterir) {
    QImage img(2400, 1600, QImage::Format_RGB32);
    img.fill(qRgb(90, 30, 150));
    ASSERT_TRUE(img.save(klasor.filePath("buyuk.jpg"), "JPEG"));
    Yoklama y;
    y.kur(p->dosyaac);
    p.diyaloglar.acilacaklar.push_back(klasor.filePath("buyuk.jpg"));
    p->dosyaacClick();
    EXPECT_TRUE(y.geldi);
    EXPECT_TRUE(y.mesgul);
    EXPECT_TRUE(y.imlec);
    EXPECT_EQ(p.diyaloglar.acmaSayisi, 1); // the second click opened no dialog
    EXPECT_EQ(p->belge().kayit().resimsayisi, 1);
    EXPECT_EQ(seciliResimOgesi(*p)->resim().boyut(), QSize(1500, 1000));
}
