// The evaluator of typed lengths and directions.
#include "foundation/Rechenausdruck.h"

#include <gtest/gtest.h>

namespace {

TEST(Rechenausdruck, ValuesAndPrecedence)
{
    struct Fall {
        const char* text;
        double wert;
    } faelle[] = {
        {"8", 8},           {"2*3,5", 7},      {"1+2*3", 7},     {"(1+2)*3", 9},  {"10/4", 2.5},
        {"-90", -90},       {"--2", 2},        {"2*-3", -6},     {" 7 - 2 ", 5},  {"8-2-1", 5},
        {"16/4/2", 2},      {",5", 0.5},       {"5,", 5},        {"((((3))))", 3}, {"+4", 4},
    };
    for (const Fall& f : faelle) {
        // No row expects -1, so an output that was never written cannot pass.
        double wert = -1;
        QString fehler;
        EXPECT_TRUE(RechenausdruckAuswerten(QString::fromUtf8(f.text), wert, fehler)) << f.text << ": " << fehler.toStdString();
        EXPECT_DOUBLE_EQ(wert, f.wert) << f.text;
    }
}

TEST(Rechenausdruck, MalformedTextIsAnErrorAndLeavesTheValue)
{
    // The decimal sign is the comma alone, so "3.5" is an error, as are "1e3", "0x10" and "inf",
    // which general number parsers accept.
    const char* faelle[] = {"",     "2*(3", "2*3)", "3.5",  "1,2,3", "abc", "2+",  "*2", "()",
                            "1/0",  "1/(2-2)", "2 3", "1e3", ",",    "0x10", "inf", "7%"};
    for (const char* text : faelle) {
        // 42 marks the caller's value, which a failed evaluation must not touch.
        double wert = 42;
        QString fehler;
        EXPECT_FALSE(RechenausdruckAuswerten(QString::fromUtf8(text), wert, fehler)) << text;
        EXPECT_FALSE(fehler.isEmpty()) << text;
        EXPECT_EQ(wert, 42) << text;
    }
    double wert = 0;
    QString fehler;
    RechenausdruckAuswerten(QStringLiteral("1/0"), wert, fehler);
    EXPECT_EQ(fehler, QStringLiteral("Division durch Null"));
}

TEST(Rechenausdruck, LengthAndNestingAreBounded)
{
    double wert = 0;
    QString fehler;
    // Nesting is accepted up to 32 levels and refused at 33.
    const QString tief = QString(32, u'(') + QStringLiteral("1") + QString(32, u')');
    EXPECT_TRUE(RechenausdruckAuswerten(tief, wert, fehler)) << fehler.toStdString();
    const QString zuTief = QString(33, u'(') + QStringLiteral("1") + QString(33, u')');
    EXPECT_FALSE(RechenausdruckAuswerten(zuTief, wert, fehler));
    // Signs are bounded too: two in a row are valid above, a hundred are not.
    EXPECT_FALSE(RechenausdruckAuswerten(QString(100, u'-') + QStringLiteral("1"), wert, fehler));
    QString lang = QStringLiteral("1");
    // The text grows by two characters from length 1, so it ends at the limit or one below it,
    // depending on whether the limit is odd or even. One more "+1" exceeds it in both cases.
    while (lang.size() < RechenausdruckMaxLaenge - 1)
        lang += QStringLiteral("+1");
    EXPECT_TRUE(RechenausdruckAuswerten(lang, wert, fehler));
    EXPECT_FALSE(RechenausdruckAuswerten(lang + QStringLiteral("+1"), wert, fehler));
}

} // namespace
