// Qt's own file dialog in the window's language. Qt's catalog, installed
// with the window's language, words its captions and buttons; its file list
// writes sizes and times in the system's formats, whatever the window
// speaks, and calls every folder "Folder". Here they follow the window's
// language: the formats of QLocale's default, set with that language, and
// the window's own word for a folder.
#pragma once

class QFileDialog;

// Gives the dialog's file list the window's language (before its columns
// are sized: a new model resets them). Nothing changes in a native dialog.
void SpeakWindowLanguage(QFileDialog& dialog);
