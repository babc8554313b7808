// Include directives expanded from the host's include texts.

#include "script/ScriptIncludes.h"

#include "foundation/SysUtils.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Includes {
    QHash<QString, QString> texts; // by upper-case name
    QStringList missing;
    QString expand(const QString& text)
    {
        return ExpandScriptIncludes(
            text,
            [this](const QString& name, QString& out) {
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(inc.expand(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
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
    inc.texts.insert(QStringLiteral("SELBST"), QStringLiteral("x{$I Selbst}{$I Selbst}"));
    EXPECT_THROW(inc.expand(QStringLiteral("{$I Selbst}")), Exception);
}

} // namespace
