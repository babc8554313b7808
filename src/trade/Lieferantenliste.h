#pragma once
// The supplier list file "Lieferer.stm": one object stream holding a
// `TVubStammBase` whose children are the suppliers. It lives in the per-user
// data folder (the data tree is read-only); a list shipped in the data tree
// is copied there the first time.

#include "trade/vubStammTypes.h"

#include <QString>

#include <memory>

// "Lieferer.stm" in the per-user data folder.
QString LieferantenlistePfad();
// The shipped list of the data tree.
QString LieferantenlisteVorlage();

// The list of the file; an empty list when there is none. A file that
// cannot be read is moved aside to "Lieferer.stm.defekt", so that the next
// save cannot overwrite it, and `meldung` gets the sentence for the user.
std::unique_ptr<TVubStammBase> LadeLieferantenliste(QString* meldung = nullptr);
// The list from bytes; raises EReadError for anything but a readable list.
std::unique_ptr<TVubStammBase> LeseLieferantenliste(const QByteArray& bytes);
// Writes the whole list through a temporary file; raises when it cannot.
void SpeichereLieferantenliste(TVubStammBase& liste);
