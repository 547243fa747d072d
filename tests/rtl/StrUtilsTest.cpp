/*
 * Checks the text helpers on plain bytes: case folding and identifier rules know ASCII letters
 * alone, so the Latin-1 byte \xe4 keeps its case and is refused in a name. The last test covers
 * the message formatter and the exception that carries its text.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <gtest/gtest.h>

using namespace oi;

TEST(StrUtils, CaseFoldingTouchesAsciiLettersOnly)
{
    EXPECT_EQ(UpperCase("abc\xe4z_1"), "ABC\xe4Z_1");
    EXPECT_EQ(LowerCase("ABC\xc4Z_1"), "abc\xc4z_1");
    EXPECT_TRUE(SameText("ModalResult", "MODALRESULT"));
    EXPECT_FALSE(SameText("\xe4", "\xc4"));
    // Case is ignored here: by raw codes 'B' (66) would sort before 'a' (97).
    EXPECT_LT(CompareText("apple", "Banana"), 0);
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_LT(CompareText("ab", "abc"), 0);
}

TEST(StrUtils, TrimRemovesCodesUpTo32)
{
    EXPECT_EQ(Trim(std::string("\x01\t  a b \x20\x1f", 9)), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("x"), "x");
}

TEST(StrUtils, IdentifierRule)
{
    for (const char* good : {"a", "_", "Button1", "_x_9"})
        EXPECT_TRUE(IsValidIdent(good)) << good;
    for (const char* bad : {"", "1a", "a b", "a-b", "\xe4"})
        EXPECT_FALSE(IsValidIdent(bad)) << bad;
}

TEST(Exceptions, FormatReplacesPlaceholdersInOrder)
{
    EXPECT_EQ(FormatMessage("'%s' is not a valid integer value", {"12a"}), "'12a' is not a valid integer value");
    // "%%" gives one percent sign and uses up no argument.
    EXPECT_EQ(FormatMessage("%s and %s, 100%%", {"a", "b"}), "a and b, 100%");
    EConvertError e("boom");
    EXPECT_STREQ(e.what(), "boom");
    EXPECT_EQ(e.Message(), "boom");
}
