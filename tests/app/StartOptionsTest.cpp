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

// Runs the program with one parameter and the given platform ("" leaves
// QT_QPA_PLATFORM unset); no display variable reaches it.
Outcome RunProgram(const QString& parameter, const QString& platform) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromUtf8(name));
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

}  // namespace
