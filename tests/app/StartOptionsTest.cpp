// quorvane --help and --version: they print and exit at once, also where
// there is no display at all.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

struct Outcome {
  int status = -1;  // -1 when it did not end, -2 when it crashed
  QString out;
};

// Runs the program with one parameter, the given platform ("" leaves
// QT_QPA_PLATFORM unset) and locale (LC_ALL); no display variable reaches it.
Outcome RunProgram(const QString& parameter, const QString& platform,
                   const QString& locale = QStringLiteral("ja_JP.UTF-8"), const QString& languages = QString()) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_MESSAGES", "LANG"})
    environment.remove(QString::fromUtf8(name));
  environment.insert(QStringLiteral("LC_ALL"), locale);
  if (!languages.isEmpty()) environment.insert(QStringLiteral("LANGUAGE"), languages);
  if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(QUORVANE_APP), {parameter});
  Outcome run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  return run;
}

TEST(StartOptionsTest, HelpAndVersionPrintAndExitWithoutADisplay) {
  for (const QString& platform : {QString(), QStringLiteral("offscreen")}) {
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
      SCOPED_TRACE((platform + QStringLiteral(" ") + option).toStdString());
      Outcome help = RunProgram(option, platform);
      EXPECT_EQ(help.status, 0);
      EXPECT_TRUE(help.out.startsWith(QStringLiteral("使い方: quorvane "))) << help.out.toStdString();
      EXPECT_TRUE(help.out.contains(QStringLiteral("-V, --version"))) << help.out.toStdString();
    }
    for (const QString& option : {QStringLiteral("--version"), QStringLiteral("-V")}) {
      SCOPED_TRACE((platform + QStringLiteral(" ") + option).toStdString());
      Outcome version = RunProgram(option, platform);
      EXPECT_EQ(version.status, 0);
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^quorvane \\d+(\\.\\d+)+\n$")).match(version.out).hasMatch())
          << version.out.toStdString();
    }
  }
}

// The usage follows the window's language: English unless Japanese comes
// before English in the user's languages.
TEST(StartOptionsTest, HelpSpeaksTheUsersLanguage) {
  struct Case {
    const char* locale;
    const char* languages;
    const char* opening;
  };
  const Case cases[] = {{"ja_JP.UTF-8", "", "使い方: quorvane "},
                        {"C.UTF-8", "", "Usage: quorvane "},
                        {"C.UTF-8", "ja:en", "使い方: quorvane "},
                        {"ja_JP.UTF-8", "en", "Usage: quorvane "},
                        {"C.UTF-8", "fr", "Usage: quorvane "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.languages);
    const Outcome help = RunProgram(QStringLiteral("--help"), QStringLiteral("offscreen"), QString::fromUtf8(c.locale),
                                    QString::fromUtf8(c.languages));
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QString::fromUtf8(c.opening))) << help.out.toStdString();
  }
}

}  // namespace
