#ifndef LORVIK_IMAGES_H
#define LORVIK_IMAGES_H

// Registers the compiled-in images under ":/images/images/". They live in the GUI library, a
// static library, so they must be registered by name; calling it again does nothing.
void registerImages();

#endif
