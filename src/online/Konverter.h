#pragma once
// File conversion (project XML to DXF, IFC4 and GAEB, DXF drawings to project
// XML): by the maker's converter service when it answered the last
// reachability test, else by the local converter program. The converter's
// window belongs to the user interface, which installs it here; the main
// window hands it three services when it opens it.
//
// Format names are lower-case extensions without the dot: "zxml", "dxf",
// "ifc", "x83", "x84", "x93".

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

struct TKonverterDienste {
    // The file to convert; empty when there is none; abgebrochen when the
    // user cancelled.
    std::function<void(QString& pfad, bool& abgebrochen)> ProjektFuerKonverter;
    // Opens a converted file as the current project.
    std::function<void(const QString& datei)> KonvertiertesOeffnen;
    // Lets the user set the roof layers of the project.
    std::function<void()> SchichtaufbauWaehlen;
};

extern std::function<void(const TKonverterDienste& dienste)> ShowKonverterHook;

// Opens the converter; without one installed, says that it is not there.
void ShowKonverter(const TKonverterDienste& dienste);

// The service answered the last reachability test; cleared when an online
// conversion fails to connect, so the rest of the run works locally.
extern bool KonverterOnline;

// The most of the local converter's output that is kept (its end).
constexpr qint64 MaxConverterAusgabe = 64 * 1024;

// The converter service's answer to an upload.
struct TConverterAntwort {
    QString FileUrl;
    QString Error;
};
// Outside bytes: an answer that is no JSON object counts as empty.
TConverterAntwort LeseConverterAntwort(const QByteArray& bytes);
// A result name the download may use: letters, digits, ".", "-", "_", no "..".
bool IsSichererErgebnisname(const QString& name);

// The local converter's answer: its last non-empty output line as a JSON
// object with "status" and "message".
struct TLokaleConverterAntwort {
    bool Gelesen = false; // the last line was a JSON object
    QString Status;
    QString Message;
};
TLokaleConverterAntwort LeseLokaleConverterAntwort(const QByteArray& ausgabe);

// The name the uploaded file is announced under: "dc", 32 hex digits, ".", format.
QString KonverterUploadName(const QString& format);

QString GetLokalerConverterPfad();
// True when the service's reachability call gave status 200.
bool IsOnlineConverterErreichbar();
// Raises when the connection fails; the caller decides what follows.
bool KonvertiereOnline(const QString& von, const QString& nach, const QString& quelle, const QString& ziel,
                       QString& fehler);
bool Konvertiere(const QString& von, const QString& nach, const QString& quelle, const QString& ziel,
                 QString& fehler);
// True when none of the targets exists or the user agreed to overwrite them.
bool FrageUeberschreiben(const QStringList& ziele);
// plan.dxf to plan.zxml beside it; false with an empty error when the user
// declined to overwrite.
bool KonvertiereDxfNachZxml(const QString& dxf, QString& zxml, QString& fehler);
