#pragma once
// The project XML: the document for outside programs (".zxml"), its
// description document ("NoxProjekt.XML") and the reader that builds a
// project from it. Numbers carry '.' as the decimal separator.

#include <QByteArray>
#include <QString>
#include <memory>

#include <pugixml.hpp>

class TProjekt;

// The picture size the buildings, help objects and views are written with.
constexpr int ProjektXMLBildBreite = 300;
constexpr int ProjektXMLBildHoehe = 200;
// Elements nested deeper than this make a document unreadable.
constexpr int ProjektXMLMaxTiefe = 128;

// Appends "Projekt" to parent and returns it. A held block that is no
// well-formed XML raises before anything is appended to parent.
pugi::xml_node SchreibeProjektXML(TProjekt& projekt, pugi::xml_node parent, qint32 breite, qint32 hoehe);
// The take-off section into "Aufmass": the areas by main kind and take-off
// type with their deducted cut-outs (ProjektXMLAufmass.cpp).
void WriteXMLAufmass(TProjekt& projekt, pugi::xml_node aufmass, qint32 breite, qint32 hoehe);
// The whole document as UTF-8 bytes, written with '.' as the separator.
QByteArray ProjektXMLBytes(TProjekt& projekt);
// The file is written only when the whole document is built.
void SpeichereProjektXML(TProjekt& projekt, const QString& dateiname);

// The description tree: the same names, German explanations as values.
void BeschreibeProjektXML(pugi::xml_node parent);
QByteArray ProjektXMLBeschreibungBytes();
// "NoxProjekt.XML" in the folder.
void SpeichereProjektXMLBeschreibung(const QString& ordner);

// A new project from the element "Projekt". The current-project global
// points to it from the start; on any failure the project is freed, the
// global is as before the call and the error passes on.
std::unique_ptr<TProjekt> ProjektAusXML(pugi::xml_node element, qint32 breite, qint32 hoehe,
                                        bool modusVorgeben = false, quint8 modus = 0);
// The first child "Projekt" of the document in the bytes; "Das Dokument
// enthält kein Projekt!" when there is none.
std::unique_ptr<TProjekt> LeseProjektXML(const QByteArray& bytes, qint32 breite, qint32 hoehe);
