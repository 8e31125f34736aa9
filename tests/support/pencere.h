#pragma once
// A main window with scripted dialogs, laid out at a known size.
#include "app/tanasayfa.h"
#include "items/oge.h"
#include "support/sahte_diyaloglar.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace lokumix::test {

struct Pencere {
    SahteDiyaloglar diyaloglar;
    std::unique_ptr<Tanasayfa> w;

    explicit Pencere(QSize boyut = QSize(1200, 800)) {
        w = std::make_unique<Tanasayfa>(&diyaloglar);
        w->resize(boyut);
        w->show();
    }
    Tanasayfa* operator->() { return w.get(); }

    // A picture item made the way an import makes it, from a plain bitmap.
    Oge* resimKoy(QSize boyut = QSize(120, 80), QRgb renk = qRgb(200, 30, 30), const QString& kaynak = {});
    // A text item with a given picture, registered like a typed text.
    Oge* yaziKoy(const QString& metin, QSize kutu = QSize(60, 20));
};

// A solid picture.
Bitmap duzResim(QSize boyut, QRgb renk);

} // namespace lokumix::test
