// Include directives expanded from the host's include texts.

#include "script/ScriptIncludes.h"

#include "foundation/SysUtils.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Stands in for the host: expand passes one callback that looks up a text and one that records the
// names not found.
struct Includes {
    QHash<QString, QString> texts; // by upper-case name
    QStringList missing;
    QString expand(const QString& text)
    {
        return ExpandScriptIncludes(
            text,
            [this](const QString& name, QString& out) {
                // The name is put in upper case for the lookup, so keys must be inserted in upper
                // case or they are never found.
                auto it = texts.constFind(name.toUpper());
                if (it == texts.constEnd())
                    return false;
                out = it.value();
                return true;
            },
            [this](const QString& name) { missing << name; });
    }
};

TEST(ScriptIncludes, DirectivesAreReplacedByTheirTexts)
{
    Includes inc;
    inc.texts.insert(QStringLiteral("KOPF"), QStringLiteral("var a: Integer;"));
    inc.texts.insert(QStringLiteral("RUMPF"), QStringLiteral("{$i Kopf}begin a := 1; end."));
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"begin end.", "begin end."},
        {"{$I Kopf}", "var a: Integer;"},
        {"x{$i   kopf  }y", "xvar a: Integer;y"},
        {"{$I Rumpf}", "var a: Integer;begin a := 1; end."},
        {"{$IKopf} {$INCLUDE Kopf}", "{$IKopf} {$INCLUDE Kopf}"},
        // A text with directives loses its trailing control characters, one
        // without keeps them.
        {"  \n{$I Kopf} x \r\n\r\n", "  \nvar a: Integer; x"},
        {"begin end.\r\n", "begin end.\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inc.expand(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
    // The unmatched directives must not be reported as missing either.
    EXPECT_TRUE(inc.missing.isEmpty());
}

TEST(ScriptIncludes, MissingIncludeIsReportedAndLeftOut)
{
    Includes inc;
    EXPECT_EQ(inc.expand(QStringLiteral("a{$I Fehlt}b")), QStringLiteral("ab"));
    EXPECT_EQ(inc.missing, QStringList{QStringLiteral("Fehlt")});
}

TEST(ScriptIncludes, BrokenOrEndlessIncludesRaise)
{
    Includes inc;
    try {
        inc.expand(QStringLiteral("begin {$I Kopf end."));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("in {$I Anweisung \"}\" nicht gefunden!"));
    }
    // The text includes itself twice, so without a limit it would grow without end.
    inc.texts.insert(QStringLiteral("SELBST"), QStringLiteral("x{$I Selbst}{$I Selbst}"));
    EXPECT_THROW(inc.expand(QStringLiteral("{$I Selbst}")), Exception);
}

// Sixteen levels expand, a seventeenth is too deep.
TEST(ScriptIncludes, NestingLimit)
{
    for (int levels : {kMaxIncludePasses, kMaxIncludePasses + 1}) {
        Includes inc;
        // Each text gives its own number and includes the next; the last one, inserted below,
        // includes nothing.
        for (int i = 1; i < levels; ++i)
            inc.texts.insert(QStringLiteral("L%1").arg(i), QStringLiteral("%1{$I L%2}").arg(i).arg(i + 1));
        inc.texts.insert(QStringLiteral("L%1").arg(levels), QStringLiteral("Ende"));
        if (levels == kMaxIncludePasses) {
            // Fifteen numbered texts and the final one make sixteen levels. The expected string is
            // fixed, so it must change along with kMaxIncludePasses.
            EXPECT_EQ(inc.expand(QStringLiteral("{$I L1}")), QStringLiteral("123456789101112131415Ende"));
        } else {
            try {
                inc.expand(QStringLiteral("{$I L1}"));
                ADD_FAILURE() << "no exception";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Includes zu tief verschachtelt"));
            }
        }
    }
}

// Six levels of ten includes each: a million texts, expanded in one pass.
TEST(ScriptIncludes, WideTreeExpandsInOnePass)
{
    Includes inc;
    // All ten directives carry the same place marker, so a single arg call fills them all.
    const QString ten = QStringLiteral("{$I N%1}").repeated(10);
    for (int level = 1; level <= 5; ++level)
        inc.texts.insert(QStringLiteral("N%1").arg(level), ten.arg(level + 1));
    inc.texts.insert(QStringLiteral("N6"), QStringLiteral("x"));
    const QString out = inc.expand(ten.arg(1));
    // Ten directives at each of six levels give 10^6 texts of one character. Equal size and count
    // show that no directive text is left over.
    EXPECT_EQ(out.size(), 1000000);
    EXPECT_EQ(out.count(QLatin1Char('x')), 1000000);
    EXPECT_TRUE(inc.missing.isEmpty());
}

} // namespace
