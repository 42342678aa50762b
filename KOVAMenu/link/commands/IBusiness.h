#pragma once
#include <QString>

// A server command: builds its command document and reads the server's reply to it.
class IBusiness {
public:
    virtual ~IBusiness() = default;
    // The command document, built anew on each call.
    virtual QString RequestXML() = 0;
    // Takes the text of a reply document and records its outcome.
    virtual void ResponseXML(const QString& xml) = 0;
};
