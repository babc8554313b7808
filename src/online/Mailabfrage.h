#pragma once
// The mail sign-up for news about new program versions: the state in the
// settings store, the start offer's conditions, signing up and off. The
// dialog and the help-menu item belong to the user interface
// (online/ui/MailabfrageU).

#include <QString>
#include <QStringList>

// "MailabfrageStand" under LirboSettingsKey(); empty when missing.
QString MailabfrageStand();
void SetMailabfrageStand(const QString& stand);
// Writes the state only when none is stored yet.
void SetMailabfrageStandWennLeer(const QString& stand);
bool MailabfrageAngemeldet();

bool MailadressePlausibel(const QString& adresse);
// "Infos zu neuen Versionen …" or, once signed up, its cancel form.
QString MailabfrageMenueText();
// The start offer: not with a stored state, an argument beginning "--" or
// the environment switch "LIRBO_MAILABFRAGE" = "aus".
bool MailabfrageStartErlaubt(const QStringList& argumente);

enum class TAnmeldeErgebnis { Angemeldet, AdresseUngueltig, NameFehlt, Fehlgeschlagen };
// "Eintragen" without the dialog: checks, calls, stores. `meldung` is the
// text to show (information on success, warning otherwise).
TAnmeldeErgebnis MailabfrageEintragen(const QString& email, const QString& vorname, const QString& nachname,
                                      const QString& quelle, QString& meldung);
// Signs off the stored address; false with the warning text.
bool MailabfrageAbmelden(QString& meldung);
