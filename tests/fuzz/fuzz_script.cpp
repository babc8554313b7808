// Include expansion and the script compiler and machine. The input is cut at
// NUL bytes: the first part is the script, part n the include text "n".
// Nothing may leave Compile or Execute.
#include "FuzzSupport.h"

#include "foundation/SysUtils.h"
#include "script/ScriptEngine.h"
#include "script/ScriptIncludes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QList<QByteArray> parts = fuzzsupport::Parts(fuzzsupport::Bytes(data, size), 8);
    QString text;
    try {
        text = ExpandScriptIncludes(
            QString::fromUtf8(parts.front()),
            [&](const QString& name, QString& out) {
                bool ok = false;
                const int n = name.toInt(&ok);
                if (!ok || n <= 0 || n >= parts.size())
                    return false;
                out = QString::fromUtf8(parts[n]);
                return true;
            },
            nullptr);
    } catch (const Exception&) {
        return 0;
    }
    if (text.size() > 200000)
        return 0;
    TScriptEngine engine;
    engine.SetMaxSteps(20000);
    engine.SetMaxCallDepth(100);
    engine.RegisterFunction(QStringLiteral("Procedure ShowMessage(s : string);"), [](TScriptCall&) {});
    if (engine.Compile(text)) {
        engine.DefineVariable(QStringLiteral("NEIGUNG"), QStringLiteral("Double"), false).SetDouble(30);
        (void)engine.Execute();
    }
    return 0;
}
