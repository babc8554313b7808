#pragma once
// The price request through a wholesaler program on the same computer: a
// small request file goes into the supplier's exchange folder, the program
// answers with a file beside it, and the answer's prices go into the
// articles.

#include "trade/Angebotshilfen.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TVubSLieferant;

// The three files of one exchange share a base name.
struct TAustauschDateien {
    QString Basis;
    QString Anfrage() const { return Basis + QStringLiteral(".PA"); }
    QString Fertig() const { return Basis + QStringLiteral(".PAF"); }
    QString Antwort() const { return Basis + QStringLiteral(".APF"); }
};

// Raises when others could read the request or plant an answer in the
// folder (the supplier's own default folder when empty): it belongs to
// another user or others may write into it. The default folder is made
// first, with only the user allowed in.
void PruefeAustauschverzeichnis(const QString& ordner);

// "_Nox" + five digits in the folder (the default folder when empty): the
// first for which none of ".tmp", ".PA", ".PAF" and ".APF" exists, so an
// answer left from an earlier exchange is never taken for this one.
TAustauschDateien FreieAustauschDateien(const QString& ordner);

// The request: "1;", the customer number, project name and number, one
// line per article. Decimal comma, UTF-8 without byte-order mark, CR LF.
QByteArray AustauschAnfrage(const TArtikelListe& artikel, const QString& kundennummer, const QString& projektName,
                            const QString& projektNummer);

// Reads an answer and sets the prices. Every line is checked first: a wrong
// version, too many lines or an unknown article number raise, and no price
// is set then. A negative price sets none ("  ohne Preis: ..." in `log`).
// Answers the number of prices set.
int SetzeAustauschAntwort(const TArtikelListe& artikel, const QByteArray& bytes, QStringList* log = nullptr);

// One exchange: checks the folder, writes the request, waits for the answer
// (the supplier's time-out bounds the whole wait; tried every 100 ms in a
// local event loop that takes no user input), takes the prices. Only a
// regular file of the user's is read as the answer: a link, a pipe or a
// file of another user raises EFOpenError at once. Progress goes to `log`;
// `sperre` (when set) is called with true before the wait and false after
// it, so the dialog can disable its input. Answers the number of prices
// taken, -1 when no answer came.
int TauschePreisanfrage(const TArtikelListe& artikel, const TVubSLieferant& lieferant, const QString& projektName,
                        const QString& projektNummer, QStringList& log,
                        const std::function<void(bool)>& sperre = nullptr);
