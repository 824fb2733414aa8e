#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace zenta {

// The printers the operating system offers, each entry "name on port". On this platform a printer
// is a CUPS queue: the name is the queue's description (the queue name when it has none) and the
// port is the queue name, which is what text output is sent to.
class ImpressorasSistema {
public:
    using Fonte = std::function<QStringList()>;

    static QStringList lista();
    // Replaces where the list comes from (tests); an empty function restores lpstat.
    static void defineFonte(Fonte fonte);

    // Entries from the output of "lpstat -l -p" in the C locale.
    static QStringList interpretaLpstat(const QString& saida);
    // Runs lpstat; empty when CUPS is not there or does not answer.
    static QStringList consultaCups();
};

}  // namespace zenta
