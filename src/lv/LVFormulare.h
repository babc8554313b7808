#pragma once
// The outer face of the PDF forms: where the templates live, their names
// per form kind, the built-in price-request template, and one output from
// template, letterhead and project data to the PDF file.

#include "lv/LVProjektDaten.h"

#include <QString>
#include <QStringList>
#include <memory>

class TBriefkopf;
class TVubBase;

// Where templates and the letterhead logo are written: the data tree's
// "Tegmora/CAD/Formulare/" when that folder can be written, else the same
// path below the per-user data folder. Ends with '/'.
QString FormularOrdner();
// The folders searched for templates, the writable one first, then the
// shipped one when that is another.
QStringList FormularOrdnerListe();
// "LV_", "Zeiten_", "Artikel_", "Preisanfrage_".
QString FormularPraefix(TLVFormTyp formTyp);
// The display names of the templates of a kind (prefix and ".rtf" in any
// case taken off), a user's own before a shipped one of the same name.
QStringList FormularListe(TLVFormTyp formTyp);
// The file of a template, found without regard to case; when there is none,
// the writable folder + prefix + name + ".rtf" (the output then fails on reading).
QString FormularDatei(TLVFormTyp formTyp, const QString& name);
// The built-in price-request template as it is written.
QByteArray PreisanfrageStandardVorlage();
// Writes "Preisanfrage_Standard.rtf" into the writable folder when no
// price-request template is found; true when it wrote it.
bool PreisanfrageStandardAnlegen();
// The user's letterhead when it is switched on and holds something.
std::unique_ptr<TBriefkopf> LadeBriefkopf();
// The letterhead of the running output, or none.
const TBriefkopf* AktiverBriefkopf();

// Each gives the error text, empty on success. Only one output runs at a time.
QString ErzeugeLVPdf(TLVFormTyp formTyp, const QString& vorlagendatei, const QString& zieldatei);
QString ErzeugePreisanfragePdf(TVubBase* artikelliste, const TPreisanfrageKopf& kopf, const QString& vorlagendatei,
                               const QString& zieldatei);
// Takes the data source over and frees it in any case.
QString ErzeugeFormularPdf(std::unique_ptr<TLVDaten> daten, const QString& vorlagendatei, const QString& zieldatei);
