/*
 * Writes a picture as BMP through Qt's image writer; false on failure.
 */
#include "platform/kodlayici.h"

#include <QImageWriter>

namespace lokumix {

bool bmpYaz(QIODevice& hedef, const QImage& resim) {
    QImageWriter yazici(&hedef, "bmp");
    return yazici.write(resim);
}

} // namespace lokumix
