// The one place where texts cross between the internal code page (CP932 with
// escapes, '\' separated paths) and Qt's QString. Every label, cell, message
// and clipboard text of the screen goes through these helpers.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <cstring>
#include <string>
#include <string_view>

#include "CodePage.h"
#include "FileFailure.h"

namespace QtText {

// An internal text (list name, folder or file name) for people.
inline QString ToDisplay(std::string_view internal) {
  const std::string utf8 = CodePage::InternalToUtf8(internal);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// An internal path for people: '\' shown as '/'.
inline QString ToDisplayPath(std::string_view internalPath) {
  const std::string utf8 = CodePage::InternalPathToUtf8(internalPath);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A text typed by the user (list name) to internal bytes.
inline std::string FromUserText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return CodePage::NativeToInternal(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

// A path from a Qt file dialog or drop event to an internal path.
inline std::string FromNativePath(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  return CodePage::NativePathToInternal(std::string_view(native.constData(), static_cast<size_t>(native.size())));
}

// An internal path as Qt's file functions want it (exact native bytes).
inline QString ToNativePath(std::string_view internalPath) {
  const std::string native = CodePage::InternalPathToNative(internalPath);
  return QFile::decodeName(QByteArray(native.data(), static_cast<qsizetype>(native.size())));
}

// A text of the program's own, written as its Japanese UTF-8 literal: the
// literal itself unless a translation of the window is installed
// (translations/quorvane_*.ts, kept complete by
// scripts/update-translations.py, which finds the literals in display/ and
// app/).
inline QString U8(const char* utf8) {
  return QCoreApplication::translate("Quorvane", utf8);
}

// Whether the window speaks English: set with the translator at start-up.
inline bool& SpeaksEnglish() {
  static bool english = false;
  return english;
}

// A system error (errno) or a refused write, worded in the window's language.
inline QString SystemReason(int error) {
  return QString::fromStdString(SpeaksEnglish() ? std::string(std::strerror(error)) : SystemReasonJa(error));
}
inline QString FailureReason(const FileFailure& failure) {
  return QString::fromStdString(SpeaksEnglish() ? FailureReasonEn(failure) : FailureReasonJa(failure));
}

// QString to UTF-8 std::string (texts for the status viewer).
inline std::string ToUtf8(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace QtText
