#pragma once

// One element of a SOAP reply's Body as the binding read it: a reply message or a fault.
class KOVAServiceBodyPart {
public:
    virtual ~KOVAServiceBodyPart() = default;
};
