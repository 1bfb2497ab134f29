// Quorvane: compares folder trees by their content.
#include <QApplication>
#include <QLocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "AppForms.h"
#include "AppSetup.h"
#include "DemoRun.h"
#include "MainUnit.h"
#include "StartOptions.h"
#include "UiSeam.h"

int main(int argc, char** argv) {
  // A file-size limit then fails the write (EFBIG) instead of killing the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  // Before QApplication, which needs a display.
  if (std::string text; AnswerStartOption(argc, argv, !PrefersJapanese(QLocale::system().uiLanguages()), text)) {
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
  }
  QApplication app(argc, argv);
  try {
    SetupApplication();
    // argv itself, which QApplication has cleared of its own options: the
    // exact bytes of a file name that is not UTF-8 survive only there.
    std::vector<std::string> parameters(argv + 1, argv + argc);
    std::unique_ptr<TFormMain> main = CreateForms(std::move(parameters));
    QObject::connect(main.get(), &TFormMain::closedForGood, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QApplication::setQuitOnLastWindowClosed(false);
    UiSeam::SetParentWindow(main.get());
    main->show();
    StartDemoRunIfAsked(*main);
    QApplication::exec();
  } catch (const std::exception& e) {
    UiSeam::ShowMessage(QString::fromLocal8Bit(e.what()));
  }
  return 0;
}
