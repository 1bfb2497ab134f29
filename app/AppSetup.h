// What the program sets up once, before any form exists: the application
// title and name, the Japanese font and Qt's own Japanese texts.
#pragma once

#include <QString>
#include <QStringList>

// "IPAPGothic" when installed, else the first installed family that writes
// Japanese; empty when there is none.
QString ChooseJapaneseFont();

class QTranslator;

// Loads Qt's Japanese translation (standard buttons "はい", "いいえ",
// "キャンセル") and returns it (owned by the application); null when it is
// not installed.
QTranslator* InstallQtJapanese();

// The window's language from the user's languages, most wanted first
// (QLocale::uiLanguages, which follows LANGUAGE and LC_MESSAGES): Japanese
// when Japanese comes before English, English otherwise (also for languages
// the program does not speak).
bool PrefersJapanese(const QStringList& uiLanguages);

// Installs the window's catalog for those languages, and Qt's own Japanese
// texts under Japanese, and makes the language's formats QLocale's default
// (the system's when it speaks the language); replaces what an earlier call
// installed. True when the window speaks English.
bool InstallWindowLanguage(const QStringList& uiLanguages);

// Takes back what InstallWindowLanguage installed: the Japanese source
// texts and the system's formats.
void RemoveWindowLanguage();

// The application's name, its organisation and domain: where its settings live.
void SetApplicationNames();

// Copies the settings an older version kept without an organisation name
// when there are none yet in the present place (the old ones stay). True
// when any were copied.
bool CarryOldSettings();

// The Japanese font (ChooseJapaneseFont) 12 pixels high for every widget.
void SetApplicationFont();

// Names (SetApplicationNames, CarryOldSettings), title "Quorvane", the font (SetApplicationFont) and the window's
// language (InstallWindowLanguage). Needs the QApplication.
void SetupApplication();
