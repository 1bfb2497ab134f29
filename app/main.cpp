// Quorvane: compares folder trees by their content.
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <exception>
#include <string>
#include <vector>

#include "AppForms.h"
#include "AppSetup.h"
#include "DemoRun.h"
#include "MainUnit.h"
#include "UiSeam.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  try {
    SetupApplication();
    std::vector<std::string> parameters;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
      parameters.push_back(QFile::encodeName(arguments[i]).toStdString());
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
