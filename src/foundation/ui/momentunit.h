#pragma once
// The one wait window of the program ("Moment bitte ..."): a message, an
// optional progress bar with a counter line, an optional cancel button.
// Progress comes as a direct call on the user-interface thread, or from any
// thread through PostProgress (queued).

#include "foundation/ui/BaseFormU.h"

class QLabel;
class QProgressBar;

class Tmoment : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit Tmoment(QWidget* parent = nullptr);

    void Open(const QString& text, bool withCancel);
    void OpenWithCounter(const QString& text, const QString& prefix, const QString& suffix, bool withCancel);

    // Shows bar and counter; the counter line is prefix + counter + suffix
    // while the counter is positive or a prefix or suffix is set.
    Q_INVOKABLE void Progress(int percent, qint64 counter);
    // The same from any thread; runs on the window's thread.
    void PostProgress(int percent, qint64 counter);

    bool Abgebrochen() const { return m_abgebrochen; }
    QString CounterPrefix() const { return m_counterPrefix; }
    QString CounterSuffix() const { return m_counterSuffix; }

    QLabel* Meldung;
    QProgressBar* ProzentBalken;
    QLabel* Counter;
    TBitBtn* BitBtn1;

private:
    void FormCreate();
    void BitBtn1Click();

    QString m_counterPrefix;
    QString m_counterSuffix;
    bool m_abgebrochen = false;
};

// The wait window of the run, created on first use; freed with the application.
Tmoment* moment();
