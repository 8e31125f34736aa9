// The sheet's view: the item widgets follow the document's commands and snapshots, and only them.
#include "items/sayfagorunumu.h"
#include "support/duz_resim.h"

#include "items/oge.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace lokumix;
using lokumix::test::duzResim;

namespace {

OgeDurumu resim(int slot, QRect kutu) {
    return {RESIM, slot, kutu, duzResim(kutu.size(), qRgb(10 * slot, 20, 30)), false, true};
}

OgeDurumu yazi(int slot, QRect kutu) {
    return {YAZI, slot, kutu, duzResim(kutu.size() * 3, qRgb(255, 255, 255)), true, true};
}

struct Gorunum {
    QWidget panel;
    Belge belge;
    std::vector<OgeKimligi> baglanan; // the widgets the window was told of
    std::unique_ptr<SayfaGorunumu> g;

    Gorunum() {
        panel.resize(300, 400);
        panel.show();
        g = std::make_unique<SayfaGorunumu>(belge, &panel, [this](Oge* o) {
            baglanan.push_back({o->hint(), o->tag()});
        });
    }

    // The panel's widgets from the bottom up, as ids (pictures positive, texts negative); any
    // other widget is 0.
    std::vector<int> cocuklar() const {
        std::vector<int> s;
        for (QObject* c : panel.children())
            if (auto* o = qobject_cast<Oge*>(c))
                s.push_back(o->resimMi() ? o->tag() : -o->tag());
            else if (c->isWidgetType())
                s.push_back(0);
        return s;
    }

    // Every widget shows its item as the document holds it.
    void ayni() const {
        ASSERT_EQ(g->ogeler().size(), qsizetype(belge.ogeler().size()));
        for (const OgeDurumu& od : belge.ogeler()) {
            SCOPED_TRACE(od.hint.toStdString() + std::to_string(od.tag));
            Oge* o = g->oge(kimlik(od));
            ASSERT_TRUE(o);
            EXPECT_EQ(o->geometry(), od.kutu);
            EXPECT_EQ(o->isHidden(), !od.gorunur);
            EXPECT_EQ(o->seffaf(), od.seffaf);
            EXPECT_EQ(o->resim().goruntu().cacheKey(), od.resim.goruntu().cacheKey());
        }
    }
};

} // namespace

TEST(SayfaGorunumu, KomutlariIzler) {
    Gorunum v;
    EXPECT_EQ(v.belge.panel(), QSize(300, 400));
    v.panel.resize(310, 420);
    EXPECT_EQ(v.belge.panel(), QSize(310, 420));

    ASSERT_TRUE(v.belge.ekle(resim(1, QRect(10, 20, 40, 30))));
    ASSERT_TRUE(v.belge.ekle(yazi(1, QRect(5, 5, 60, 20))));
    ASSERT_TRUE(v.belge.ekle(resim(2, QRect(50, 60, 70, 80)), 1)); // under the text
    EXPECT_EQ(v.cocuklar(), (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(v.baglanan, (std::vector<OgeKimligi>{{RESIM, 1}, {YAZI, 1}, {RESIM, 2}}));
    v.ayni();
    const QPointer<Oge> bir = v.g->oge({RESIM, 1});

    // Each command reaches its widget, and only that one changes.
    v.belge.kutuAyarla({RESIM, 1}, QRect(-5, 7, 41, 31));
    v.belge.seffafAyarla({RESIM, 1}, true);
    v.belge.gorunurAyarla({YAZI, 1}, false);
    v.belge.resimAyarla({RESIM, 2}, duzResim(QSize(7, 8), qRgb(1, 2, 3)));
    v.ayni();
    EXPECT_EQ(v.g->oge({RESIM, 1}), bir.data()); // the same widget, not a new one

    v.belge.ustteGetir({RESIM, 1});
    EXPECT_EQ(v.cocuklar(), (std::vector<int>{2, -1, 1}));
    v.belge.altaGonder({YAZI, 1});
    EXPECT_EQ(v.cocuklar(), (std::vector<int>{-1, 2, 1}));

    // Another widget on the panel (the crop overlay) stays above the items through a restack and a
    // new item.
    auto* kaplama = new QWidget(&v.panel);
    kaplama->show();
    v.belge.altaGonder({RESIM, 1});
    EXPECT_EQ(v.cocuklar(), (std::vector<int>{1, -1, 2, 0}));
    v.belge.ekle(resim(3, QRect(0, 0, 10, 10)));
    EXPECT_EQ(v.cocuklar(), (std::vector<int>{1, -1, 2, 3, 0}));

    v.belge.sil({RESIM, 1});
    EXPECT_TRUE(bir.isNull());
    EXPECT_EQ(v.g->oge({RESIM, 1}), nullptr);
    EXPECT_EQ(v.cocuklar(), (std::vector<int>{-1, 2, 3, 0}));
    v.ayni();
}

TEST(SayfaGorunumu, AnlikGeriYuklenince) {
    // A snapshot restored: items still there keep their widgets, gone ones lose theirs, returning
    // ones get new ones, all in the snapshot's order and looks.
    Gorunum v;
    v.belge.ekle(resim(1, QRect(10, 20, 40, 30)));
    v.belge.ekle(resim(2, QRect(50, 60, 70, 80)));
    v.belge.ekle(yazi(1, QRect(5, 5, 60, 20)));
    const SayfaDurumu once = v.belge.anlik();
    const QPointer<Oge> bir = v.g->oge({RESIM, 1}), iki = v.g->oge({RESIM, 2}), yazi1 = v.g->oge({YAZI, 1});

    v.belge.sil({RESIM, 2});
    v.belge.kutuAyarla({RESIM, 1}, QRect(0, 0, 5, 5));
    v.belge.gorunurAyarla({YAZI, 1}, false);
    v.belge.ustteGetir({RESIM, 1});
    v.belge.ekle(resim(3, QRect(1, 1, 9, 9)));
    const QPointer<Oge> uc = v.g->oge({RESIM, 3});
    ASSERT_TRUE(iki.isNull());

    v.belge.geriYukle(once);
    v.ayni();
    EXPECT_EQ(v.cocuklar(), (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(v.g->oge({RESIM, 1}), bir.data());
    EXPECT_EQ(v.g->oge({YAZI, 1}), yazi1.data());
    EXPECT_TRUE(uc.isNull());
    EXPECT_TRUE(v.g->oge({RESIM, 2}));
    EXPECT_FALSE(v.g->oge({YAZI, 1})->isHidden());
}
