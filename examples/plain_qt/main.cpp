// A plain Qt Widgets program with the inspector dropped in: one include and one call.
#include "qtinspector/QtInspection.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

// Builds the window by hand and starts the inspector on it. The widgets are allocated with new and
// given a parent, so the window deletes them; the window is declared after app so that it is
// destroyed first.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QMainWindow window;
    window.setObjectName("mainWindow");
    window.setWindowTitle("Plain Qt");
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* name = new QLineEdit("Ada", central);
    name->setObjectName("nameEdit");
    auto* agree = new QCheckBox("Send me news", central);
    agree->setObjectName("newsBox");
    auto* level = new QSlider(Qt::Horizontal, central);
    level->setObjectName("levelSlider");
    auto* ok = new QPushButton("OK", central);
    ok->setObjectName("okButton");
    for (QWidget* widget : {static_cast<QWidget*>(name), static_cast<QWidget*>(agree),
                            static_cast<QWidget*>(level), static_cast<QWidget*>(ok)})
        layout->addWidget(widget);
    window.setCentralWidget(central);
    window.resize(300, 200);
    window.show();

    // The inspector gets the OK button, not the window, once the four controls have their names
    // and places and before exec starts the event loop.
    oi::InspectQtWindow(ok);
    return app.exec();
}
