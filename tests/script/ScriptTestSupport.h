#pragma once
// Helpers for the script engine tests: the error record as text, error
// positions marked in the script with "§", and a uses handler over a table of
// unit texts that behaves like the hosts' handlers.

#include "script/ScriptEngine.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <QStringList>

namespace scripttest {

inline QString ErrorRecord(const TScriptEngine& e)
{
    return QStringLiteral("%1 at %2 in '%3': %4").arg(e.ErrorCode()).arg(e.ErrorPos()).arg(e.ErrorModule(), e.ErrorText());
}

// The four fields of the error record.
inline void ExpectError(const TScriptEngine& e, quint16 code, int pos, const QString& module, const QString& param)
{
    EXPECT_EQ(e.ErrorCode(), code) << ErrorRecord(e).toStdString();
    EXPECT_EQ(e.ErrorPos(), pos) << ErrorRecord(e).toStdString();
    EXPECT_EQ(e.ErrorModule().toStdString(), module.toStdString());
    EXPECT_EQ(e.ErrorParam().toStdString(), param.toStdString());
}

// Removes the marker "§" and returns its offset (-1 without one).
inline int TakeMarker(QString& text)
{
    int pos = int(text.indexOf(QChar(0x00A7)));
    if (pos >= 0)
        text.remove(pos, 1);
    return pos;
}

// Units by name (compared without regard to case); "SYSTEM" registers every
// library and ShowMessage, which records its texts.
class UnitTable {
public:
    QHash<QString, QString> units;
    QStringList shown;
    QStringList requested;

    TScriptEngine::UsesHandler handler()
    {
        return [this](TScriptEngine& requester, const QString& name) -> quint16 {
            requested << name;
            if (name == QLatin1String("SYSTEM")) {
                requester.RegisterStandardLibraries();
                requester.RegisterFunction(QStringLiteral("Procedure ShowMessage(s : string);"),
                                           [this](TScriptCall& call) { shown << call.GetString(0); });
                return 0;
            }
            QString text;
            bool found = false;
            for (auto it = units.constBegin(); it != units.constEnd(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                    text = it.value();
                    found = true;
                }
            if (!found)
                return seUnitNotFound;
            auto unit = std::make_unique<TScriptEngine>();
            unit->SetOnUses(handler());
            if (!unit->Compile(text)) {
                requester.TakeErrorFrom(*unit);
                return seUnitNotFound;
            }
            unit->DefineVariable(QStringLiteral("ScriptDebug"), QStringLiteral("Boolean"), true).SetBoolean(false);
            if (!requester.Attach(unit))
                return seCustomError;
            return 0;
        };
    }
};

} // namespace scripttest
