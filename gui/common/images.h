#ifndef LORVIK_IMAGES_H
#define LORVIK_IMAGES_H

#include <QIcon>
#include <QString>

// Registers the compiled-in images under ":/images/images/". They live in the GUI library, a
// static library, so they must be registered by name; calling it again does nothing.
void registerImages();

// The icon of a bitmap ":/images/images/<name>.bmp" with its variant at twice the resolution,
// "<name>@2x.bmp", for high-density screens. The 24-bit bitmaps have no alpha channel: their
// key-coloured background is masked out, so they stand on the tool bar without a white square.
QIcon imageIcon(const QString &name);

#endif
