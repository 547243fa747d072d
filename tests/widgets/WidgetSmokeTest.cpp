// Proves that real widgets open and take input in this environment, so later widget tests
// run in CI from the start.
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

TEST(WidgetSmoke, LineEditTakesTypedKeysOffscreen)
{
    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    QTest::keyClicks(&edit, "abc");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QString("ab"));
    EXPECT_EQ(QGuiApplication::platformName(), QString("offscreen"));
}
