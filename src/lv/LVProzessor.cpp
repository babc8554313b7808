#include "lv/LVProzessor.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/globals.h"
#include "lv/LVPositionen.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <QCoreApplication>
#include <QFileInfo>

std::function<void()> LVProjektErsetztHook;

namespace {

// Both globals the module must not see, as they were, whatever it does.
class TOhneProjekt {
public:
    TOhneProjekt() : m_projekt(AktuellesProjekt), m_erstellt(ErstelltePositionen)
    {
        AktuellesProjekt = nullptr;
        ErstelltePositionen = nullptr;
    }
    ~TOhneProjekt()
    {
        AktuellesProjekt = m_projekt;
        ErstelltePositionen = m_erstellt;
    }
    TOhneProjekt(const TOhneProjekt&) = delete;
    TOhneProjekt& operator=(const TOhneProjekt&) = delete;

private:
    TProjekt* m_projekt;
    QList<TVubPosition*>* m_erstellt;
};

void versionskonflikt(const QString& proc)
{
    const QString cr = QStringLiteral("\r");
    JournalMessageDlg(Translate(QStringLiteral("Versionskonflikt!")) + cr
                          + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(": ")
                          + ProgramVersionText + cr + proc + QStringLiteral(": ") + GetFileVersionText(proc),
                      TMsgDlgType::mtError, mbOK);
}

} // namespace

quint8 CallProzessorEntry(const TDoCreateLV& entry, const char* data, qint32 size, const char*& outData,
                          qint32& outSize, const QString& path)
{
    if (!entry)
        return lvaLaeuft;
    TOhneProjekt ohne;
    return entry(data, size, outData, outSize, path);
}

bool ProzessorLVEintrag(const QString& datei)
{
    const QString proc = FindProzessorDll(datei);
    if (proc.isEmpty())
        return false;
    if (!HasProzessorDoCreateLV(proc)) {
        versionskonflikt(proc);
        return true;
    }
    if (!AktuellesProjekt)
        return true;
    const QByteArray bytes = ProzessorProjektBytes(*AktuellesProjekt);
    const char* outData = nullptr;
    qint32 outSize = 0;
    LVAbbruchStatus = CallProzessorEntry(FindEingebauterProzessor(proc)->DoCreateLV, bytes.constData(),
                                         qint32(bytes.size()), outData, outSize, datei);
    if (LVAbbruchStatus != lvaLaeuft || !outData)
        return true;
    // Read first: the current project stays when the bytes are no project.
    std::unique_ptr<TProjekt> neu = ReadProzessorProjekt(outData, outSize);
    if (!neu) {
        JournalShowMessage(Translate(QStringLiteral("Das Ergebnis der Eindeckungsbearbeitung konnte nicht gelesen werden.")));
        return true;
    }
    delete AktuellesProjekt;
    AktuellesProjekt = neu.release();
    if (LVProjektErsetztHook)
        LVProjektErsetztHook();
    return true;
}
