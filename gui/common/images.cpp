/*
 * Builds icons from compiled-in bitmaps: imageIcon loads the plain bitmap and, where there is one,
 * its doubled variant, both through maskedPixmap. registerImages has to run first, or the resource
 * paths find nothing.
 */
#include "gui/common/images.h"

#include <QBitmap>
#include <QFile>
#include <QPixmap>

namespace
{

const QColor kKeyColour(255, 0, 255);  // the drawing script's background of 24-bit bitmaps

QPixmap maskedPixmap(const QString &path)
{
    QPixmap pixmap(path);
    // A bitmap that failed to load, or has its own alpha, is returned as it is.
    if (!pixmap.isNull() && !pixmap.hasAlphaChannel())
        pixmap.setMask(pixmap.createMaskFromColor(kKeyColour, Qt::MaskInColor));
    return pixmap;
}

}  // namespace

void registerImages()
{
    // The macro must stand outside any namespace.
    Q_INIT_RESOURCE(images);
}

QIcon imageIcon(const QString &name)
{
    const QString base = QStringLiteral(":/images/images/") + name;
    QIcon icon;
    icon.addPixmap(maskedPixmap(base + QStringLiteral(".bmp")));
    const QString doubled = base + QStringLiteral("@2x.bmp");
    if (QFile::exists(doubled)) {
        QPixmap pixmap = maskedPixmap(doubled);
        // A 48-pixel bitmap then counts as 24 wide.
        pixmap.setDevicePixelRatio(2);
        icon.addPixmap(pixmap);
    }
    return icon;
}
