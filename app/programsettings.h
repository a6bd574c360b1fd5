#ifndef LORVIK_PROGRAMSETTINGS_H
#define LORVIK_PROGRAMSETTINGS_H

#include <QCoreApplication>
#include <QSettings>

// What the program keeps between runs, in the user's configuration folder under the program's
// name (~/.config/lorvik-calc/settings.ini), beside nothing of another program's.
class ProgramSettings : public QSettings
{
public:
    ProgramSettings()
        : QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName(),
                    QStringLiteral("settings"))
    {
    }
};

#endif
