#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace zenta {

class Conexao;

// The customer registry's installation variants as data: what a new row starts with, and the save
// checks each installation adds, in the order they run.
namespace clientes {

// The values a new CLIFOR row gets besides its key, kind and the common ones.
QList<QPair<QString, QVariant>> valoresIniciais(int modelo, std::optional<qint64> banco041);

// The branch's bank numbered "041", new rows' bank in installations 102, 147, 180, 188, 280.
std::optional<qint64> banco041(Conexao& c, int filial, int modelo);

// What the save checks look at.
struct DadosGravacao {
    QChar modo;  // 'I' or 'A'
    qint64 codigo = 0;
    QString nome, estado, cgc, inscEst, cep, fone1, fone2;
    qint64 codRegiao = 0;
    double limiteCredito = 0;
};

// One step of the installation checks: a notice that lets the save go on, a message that stops
// it, or operation password 41 (installation 51's include) that stops it when refused.
struct PassoVerificacao {
    enum class Tipo { Aviso, Parada, Senha41 } tipo;
    QString texto;
    bool operator==(const PassoVerificacao&) const = default;
};

// The steps in the order the checks run (51 include, 73/83/221, 51/167, 8/128, 82, 163); the
// caller stops at the first "Parada" or refused password.
QList<PassoVerificacao> verificacoesDaInstalacao(int modelo, const DadosGravacao& d);

// A street's house number: a notice when it is 0 with the street filled, an error when it is not
// a whole number (blank counts as 0). Empty when nothing is wrong.
struct AvisoNumero {
    QString texto;
    bool erro = false;   // the error box; a plain box otherwise
    bool invalido = false;
};
std::optional<AvisoNumero> confereNumeroEndereco(const QString& rua, const QString& numero);

// The code typed at "Incluir Novo": empty or longer than six characters opens the code-range
// dialog; a text that is no whole number, or 0, is "Codigo invalido".
struct CodigoDigitado {
    bool abreFaixas = false;
    std::optional<qint64> codigo;  // nothing (and no dialog): "Codigo invalido"
};
CodigoDigitado leCodigoDigitado(const QString& texto);
inline const QString CodigoInvalido = QStringLiteral("Codigo invalido");

}  // namespace clientes
}  // namespace zenta
