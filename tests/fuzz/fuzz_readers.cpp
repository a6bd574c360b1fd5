// Feeds arbitrary bytes to every reader of outside input: plan files, ticket lists, draw
// histories and typed numbers. Any crash, hang, leak or undefined behaviour is a finding.
#include "core/plan/parse.h"
#include "planfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const lorvik::PlanRead plan = lorvik::readPlan(buffer);
    if (plan.plan)
        lorvik::ticketCount(*plan.plan);
    buffer.seek(0);
    lorvik::readHistory(buffer);
    const QString text = QString::fromUtf8(bytes);
    lorvik::readHistoryText(text);
    lorvik::parseNumbers(text);
    lorvik::parseDraw(text);
    return 0;
}
