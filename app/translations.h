#ifndef LORVIK_TRANSLATIONS_H
#define LORVIK_TRANSLATIONS_H

class QCoreApplication;

// Loads the toolkit's own Chinese translation, so standard buttons read 确定, 是 and 否 like the
// rest of the window. Returns false where the translation is not installed; the buttons then
// stay in English.
bool installToolkitTranslation(QCoreApplication *application);

#endif
