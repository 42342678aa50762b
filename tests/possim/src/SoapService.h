#pragma once
#include "HttpServer.h"
#include <QList>
#include <QPair>
#include <QString>

namespace possim {

class CommandProcessor;
class PosState;

// The SOAP service "KOVAService": reads envelopes, answers the operations Request,
// TestConnect, GetDBFileInfo and DownloadDBPart, and writes the envelopes the terminal reads.
class SoapService {
public:
    static constexpr const char* DefaultNamespace = "urn:KOVALibrary-KOVAService";
    static constexpr const char* EnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

    // One parsed call.
    struct Call {
        bool ok = false;          // a well-formed envelope with an operation
        QString error;            // why not, when !ok
        QString operation;        // "Request", "TestConnect", ...
        QString serviceNamespace; // the namespace of the call element (the default when none)
        QList<QPair<QString, QString>> fields; // local name, text (entities resolved once)
        bool hasField(const QString& name) const;
        QString field(const QString& name) const; // the last of that name
    };

    struct Outcome {
        HttpResponse response;
        QString summary;   // for the exchange line
        QString command;   // "CMD" of a Request, when known
        bool executed = false;
    };

    SoapService(PosState& state, CommandProcessor& commands, int partSize = 65536, int partBase = 1);

    static Call parse(const QByteArray& body, const QByteArray& soapAction);
    // The command document carried in "ARequestXML", one escaping level taken off.
    static QString decodeRequestText(const QString& fieldText);
    // The "CMD" root attribute of a command document, empty when none is seen.
    static QString commandCode(const QString& document);

    // Envelopes as the terminal reads them.
    static QByteArray requestResponseEnvelope(const QString& serviceNamespace, const QString& replyDocument);
    static QByteArray responseEnvelope(const QString& serviceNamespace, const QString& operation,
                                       const QList<QPair<QString, QString>>& fields);
    static QByteArray faultEnvelope(const QString& faultCode, const QString& faultString);
    static HttpResponse faultResponse(const QString& faultCode, const QString& faultString);
    static QString escapeText(const QString& text);
    static QString replyDocument(bool ok, const QString& message);

    // Answers a parsed call (Request goes to the command processor).
    Outcome answer(const Call& call);

private:
    PosState& m_state;
    CommandProcessor& m_commands;
    int m_partSize;
    int m_partBase;
};

} // namespace possim
