#pragma once
// A small plain Qt Widgets program, as a program the inspector is dropped into: a main window
// with the common widgets and an object of its own class with a property of every type a row
// shows. No code of the platform.
#include "qtobjects/QtSubject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qtprogram {

class TProgramWindow : public QMainWindow {
public:
    TProgramWindow()
    {
        setObjectName("mainWindow");
        setWindowTitle("A plain Qt program");
        auto* central = new QWidget(this);
        central->setObjectName("central");
        auto* layout = new QVBoxLayout(central);
        Label = new QLabel("Name:", central); // left unnamed
        Name = new QLineEdit("Ada", central);
        Name->setObjectName("nameEdit");
        Agree = new QCheckBox("Agree", central);
        Agree->setObjectName("agreeBox");
        Choice = new QComboBox(central);
        Choice->setObjectName("choiceBox");
        Choice->addItems({"one", "two", "three"});
        Count = new QSpinBox(central);
        Count->setObjectName("countSpin");
        Level = new QSlider(Qt::Horizontal, central);
        Level->setObjectName("levelSlider");
        Ok = new QPushButton("OK", central);
        Ok->setObjectName("okButton");
        for (QWidget* widget : {static_cast<QWidget*>(Label), static_cast<QWidget*>(Name),
                                static_cast<QWidget*>(Agree), static_cast<QWidget*>(Choice),
                                static_cast<QWidget*>(Count), static_cast<QWidget*>(Level),
                                static_cast<QWidget*>(Ok)})
            layout->addWidget(widget);
        setCentralWidget(central);
        Subject = new qtobjects_fixture::TSubject;
        Subject->setParent(this);
        Subject->setObjectName("subject");
        QObject::connect(Ok, &QPushButton::clicked, this, [this] { ++Clicks; });
        resize(320, 300);
    }

    QLabel* Label;
    QLineEdit* Name;
    QCheckBox* Agree;
    QComboBox* Choice;
    QSpinBox* Count;
    QSlider* Level;
    QPushButton* Ok;
    qtobjects_fixture::TSubject* Subject;
    int Clicks = 0;
};

} // namespace qtprogram
