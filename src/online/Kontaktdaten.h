#pragma once
// The user's contact values for the online services (e-mail address, first
// name, surname) kept with the user data, and the academy access set up
// once before the first video of the academy opens.

#include <QString>
#include <QStringList>
#include <functional>

// The key of the academy and mail values in the settings store.
QString LirboSettingsKey();

// Exactly three values: e-mail (`AnwenderEMail`, else the company's
// `EMail`), first name, surname.
QStringList LoadKontaktdaten();
// Fewer than three values: nothing. Names already stored are kept.
void StoreKontaktdaten(const QStringList& werte);
// Asks once when a value is missing; false when the user cancelled.
bool AskKontaktdaten(const QString& erklaerung, QStringList& werte);
// Opens a video page of the academy, setting up the access first when none is.
void OpenAkademieVideo(const QString& adresse);

// The input box of several fields; false when cancelled. Without a box
// installed nothing is asked and the answer is a cancel.
extern std::function<bool(const QString& caption, const QStringList& prompts, QStringList& werte)>
    MehrfachEingabeHook;

// Blanks and control characters off both ends.
QString TrimSteuerzeichen(const QString& text);
