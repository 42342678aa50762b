#pragma once
#include <QList>
#include <QPair>
#include <QString>

class KOVAServiceMessage;

// Writes SOAP 1.1 envelopes. One instance for the process; keeps no state.
class KOVAServiceBinding_envelope {
public:
    using Elements = QList<QPair<QString, const KOVAServiceMessage*>>;

    static KOVAServiceBinding_envelope* sharedInstance();
    // Element name -> message, for the Header (never given here) and the Body.
    QString serializedFormUsingHeaderElements(const Elements& headerElements, const Elements& bodyElements) const;
};
