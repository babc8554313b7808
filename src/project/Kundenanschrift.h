#pragma once
// The customer typed in the project options as the forms address him: the
// client's address ("#BAUHERRANSCHRIFT") and letter salutation
// ("#BAUHERRBRIEFANREDE") of the offer follow the customer fields. The site
// ("#BAUSTELLE") is the one the roofer entered, in the site fields or as
// free text.

#include <QString>

class TProjekt;

// The address lines, CR LF between them: salutation; title, first name and
// name; name addition; contact ("z. Hd. ..."); street; [country code-]
// postcode and town. Empty fields leave their line out.
QString KundenAnschrift(const TProjekt& projekt);
// "Sehr geehrter Herr Dr. Müller," for a man, "Sehr geehrte Frau Müller,"
// for a woman, "Sehr geehrte Familie Müller," for a family; "Sehr geehrte
// Damen und Herren," for a firm or without a name.
QString KundenBriefanrede(const TProjekt& projekt);
// The client's address and salutation made from the customer fields (the
// project is marked modified when they change).
void KundeAlsBauherr(TProjekt& projekt);

// The site fields as address lines, CR LF between them: title, first name
// and name; name addition; street; [country code-]postcode and town.
QString BaustellenAnschrift(const TProjekt& projekt);
// Once the site fields changed (alt: their address before), or while the
// free text is empty, the project's site text follows them; emptied fields
// leave a text the roofer typed himself. The project is marked modified
// when the text changes.
void BaustelleAusAnschrift(TProjekt& projekt, const QString& alt);
// The site as a form prints it after "Baustelle:": the free text, else the
// site fields, its lines on one line.
QString BaustellenZeile(const TProjekt& projekt);
