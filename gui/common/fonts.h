#ifndef LORVIK_FONTS_H
#define LORVIK_FONTS_H

// The tables ask for the families "Microsoft YaHei" and "song", which Linux desktops lack;
// map them to the CJK faces that are installed so Chinese text renders as intended.
void installFontSubstitutions();

#endif
