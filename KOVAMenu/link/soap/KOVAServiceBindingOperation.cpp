/*
 * Carries one SOAP exchange from message to reported result. A subclass's main() calls
 * sendEnvelope, which serializes the message and has the binding post it; the binding then drives
 * the connection methods: head, data and finish, or failure. Errors and body parts gather in the
 * shared response object, which report() hands to the delegate. The finished flag closes the
 * operation, so whichever of report() and cancel() comes first decides the outcome. Deletion is
 * deferred to the event loop, because these methods run inside callbacks that still use the
 * object.
 */
#include "link/soap/KOVAServiceBindingOperation.h"
#include "link/soap/KOVAServiceBinding.h"
#include "link/soap/KOVAServiceBindingResponseDelegate.h"
#include "link/soap/KOVAServiceBinding_envelope.h"
#include "link/soap/SOAPFault.h"
#include "link/soap/SOAPSupport.h"
#include "platform/Log.h"
#include <QCoreApplication>
#include <QThread>
#include <libxml/parser.h>

KOVAServiceBindingOperation::KOVAServiceBindingOperation(std::shared_ptr<KOVAServiceBinding> binding,
                                                         KOVAServiceBindingResponseDelegate* delegate)
    : m_binding(std::move(binding)), m_delegate(delegate), m_response(std::make_shared<KOVAServiceBindingResponse>())
{
    // Belongs to the application: an operation still under way at its end goes with it.
    QCoreApplication* app = QCoreApplication::instance();
    // Qt allows a parent only in the same thread, so an operation created on another thread stays
    // without one.
    if (app && app->thread() == QThread::currentThread())
        setParent(app);
}

KOVAServiceBindingOperation::~KOVAServiceBindingOperation()
{
    // Reached with a live connection when the application is torn down during an exchange.
    if (m_urlConnection)
        m_urlConnection->cancel();
}

void KOVAServiceBindingOperation::start()
{
    // A fresh object, so pointers obtained from response() before this point do not see the
    // result.
    m_response = std::make_shared<KOVAServiceBindingResponse>();
    main();
}

void KOVAServiceBindingOperation::cancel()
{
    if (m_finished)
        return;
    // Set before the connection is cancelled, so that a completion arriving because of it finds
    // report() closed.
    m_finished = true;
    m_delegate = nullptr;
    if (m_urlConnection)
        m_urlConnection->cancel();
    deleteLater();
}

void KOVAServiceBindingOperation::sendEnvelope(const QString& callElementName, const KOVAServiceMessage* parameters,
                                               const QString& soapAction)
{
    QList<QPair<QString, const KOVAServiceMessage*>> body;
    if (parameters)
        body.append({callElementName, parameters});
    const QString envelope = KOVAServiceBinding_envelope::sharedInstance()->serializedFormUsingHeaderElements({}, body);
    m_binding->sendHTTPCallUsingBody(envelope, soapAction, this);
}

// The content type decides, not the status: a SOAP fault usually comes as HTTP 500 with text/xml
// and has to reach the parser. Cookies are taken even from a reply that is then refused.
bool KOVAServiceBindingOperation::connectionDidReceiveResponse(const kova::HttpResponse& head)
{
    if (m_binding->logXMLInOut()) {
        QString headers;
        for (auto it = head.headers.cbegin(); it != head.headers.cend(); ++it)
            headers += QString::fromUtf8(it.key() + ": " + it.value() + "\n");
        kova::log(QStringLiteral("ResponseStatus: %1\n").arg(head.status));
        kova::log(QStringLiteral("ResponseHeaders:\n%1").arg(headers));
    }
    m_binding->takeCookiesFrom(head);
    const QByteArray contentType = head.headers.value("content-type");
    // "text/xml; charset=utf-8" is cut to "text/xml"; a missing header gives a null string, shown
    // as "(null)" in the error.
    const QString mime = contentType.isNull() ? QString() : QString::fromLatin1(contentType.split(';').first().trimmed());
    if (mime.contains(QLatin1String("text/xml"), Qt::CaseInsensitive))
        return true;
    KOVAServiceError error;
    error.domain = QStringLiteral("KOVAServiceBindingResponseHTTP");
    // A text/html reply with status 200 gets code 1, while one with status 404 gets code 404 and
    // its status text.
    if (head.status < 400) {
        error.code = 1;
        error.description = QStringLiteral("Unexpected response MIME type to SOAP call:%1").arg(mime.isNull() ? QStringLiteral("(null)") : mime);
    } else {
        error.code = head.status;
        error.description = kova::HttpClient::statusText(head.status);
    }
    // Only stored here; the binding's completion callback reads it back and reports it.
    m_response->setError(error);
    return false;
}

void KOVAServiceBindingOperation::connectionDidReceiveData(const QByteArray& data) { m_responseData += data; }

void KOVAServiceBindingOperation::connectionDidFailWithError(const KOVAServiceError& error)
{
    if (m_binding->logXMLInOut())
        kova::log(QStringLiteral("ResponseError:\n%1 %2 %3").arg(error.domain).arg(error.code).arg(error.description));
    m_response->setError(error);
    report();
}

void KOVAServiceBindingOperation::connectionDidFinishLoading()
{
    // With nobody to tell, parsing is skipped.
    if (!m_delegate) {
        m_finished = true;
        deleteLater();
        return;
    }
    if (m_binding->logXMLInOut())
        kova::log(QStringLiteral("ResponseBody:\n%1").arg(QString::fromUtf8(m_responseData)));
    SOAPSupport::ensureParserInitialised();
    // NONET keeps the parser from fetching anything over the network; the other two flags silence
    // libxml2's own messages.
    xmlDocPtr doc = m_responseData.isEmpty()
                        ? nullptr
                        : xmlReadMemory(m_responseData.constData(), int(m_responseData.size()), nullptr, nullptr,
                                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root) {
        m_response->setError(KOVAServiceError{QStringLiteral("KOVAServiceBindingResponseXML"), 1,
                                              QStringLiteral("Errors while parsing returned XML")});
    } else {
        // Elements are matched by local name, so the server may choose its own prefix for the
        // reply.
        const QString replyName = replyElementName();
        for (xmlNodePtr body = root->children; body; body = body->next) {
            if (body->type != XML_ELEMENT_NODE || SOAPSupport::localName(body) != QLatin1String("Body"))
                continue;
            KOVAServiceBindingResponse::BodyParts parts;
            const xmlChar* bodyPrefix = body->ns ? body->ns->prefix : nullptr;
            for (xmlNodePtr part = body->children; part; part = part->next) {
                if (part->type != XML_ELEMENT_NODE)
                    continue;
                const QString name = SOAPSupport::localName(part);
                if (name == replyName) {
                    parts.append(deserializeReply(part));
                } else if (name == QLatin1String("Fault")) {
                    // A Fault counts only under the same prefix as its Body: soap:Fault inside
                    // soap:Body is read, another prefix is skipped.
                    const xmlChar* prefix = part->ns ? part->ns->prefix : nullptr;
                    if (xmlStrEqual(prefix, bodyPrefix) || (!prefix && !bodyPrefix))
                        parts.append(SOAPFault::deserializeNode(part));
                }
            }
            // Set even when the list is empty, which tells a Body without known parts from a reply
            // without any Body.
            m_response->setBodyParts(parts);
        }
    }
    // Frees all nodes, so the parts must have been deserialized by now.
    if (doc)
        xmlFreeDoc(doc);
    // libxml2's global state stays: cleaning it up is for process end.
    report();
}

void KOVAServiceBindingOperation::report()
{
    if (m_finished)
        return;
    // Both fields change before the delegate runs, so a cancel() from inside its callback returns
    // at once.
    m_finished = true;
    KOVAServiceBindingResponseDelegate* delegate = m_delegate;
    m_delegate = nullptr;
    if (delegate)
        delegate->operation(this, m_response);
    deleteLater();
}
