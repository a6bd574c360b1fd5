/*
 * Pulls in the image resources; Q_INIT_RESOURCE must stand outside any namespace.
 */
#include "images.h"

#include <QtGlobal>

void registerImages()
{
    Q_INIT_RESOURCE(images);
}
