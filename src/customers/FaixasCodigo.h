#pragma once
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zenta {

class Conexao;
class Tabela;

// The customer and supplier code space of a branch, split into ranges by LIMITCOD: which kind a
// code is, which side it belongs to, the last code handed out per kind and the next one.
namespace clientes {

struct Faixa {
    int tipo = 0;         // 1 customers ... 6 other creditors
    QString sufixo;       // "Cli", "Ven", "For", "Tra", "Ban", "Div"
    qint64 inicio = 0, fim = 0, ultimo = 0;
};

// Where LIMITCOD lives: the head office's directory when the stores share one customer registry
// (UsaClienteUnico, installation 172), else the company's own.
std::shared_ptr<Conexao> conexaoLimites();

// The six ranges of the branch's LIMITCOD row, in the table's order (empty when it has none).
QList<Faixa> leFaixas(Tabela& limitcod, int filial);

// The kind of a code: the last range holding it wins; nothing when no range holds it.
std::optional<int> tipoDoCodigo(const QList<Faixa>& faixas, qint64 codigo);
inline const QString ForaDosIntervalos = QStringLiteral("Codigo Fora Dos Intervalos Autorizado");

// "0" for a customer code (the Cli range; Div too in installations 51, 132, 142, 167, 277), "1"
// for any other.
QString sistemaDoCodigo(const QList<Faixa>& faixas, qint64 codigo, int modelo);

// Raises the last-code column of every range holding the code and below it (30000 never counts)
// and posts LIMITCOD, which must be on the branch's row.
void registraUltimoCodigo(Tabela& limitcod, qint64 codigo);

// A cancelled include gives its code back: the kind's last code goes down by one when it is that
// code.
void devolveCodigo(Tabela& limitcod, int tipo, qint64 codigo);

// The dialog's label of a kind, as each installation names it.
QString rotuloTipo(int tipo, int modelo);

// The kind repair after a save: rows of the list with no kind get the kind of their code. A row
// whose code no range holds ends it, the rows repaired before it kept.
struct ReparoTipos {
    int reparados = 0;
    std::optional<qint64> foraDoLimite;
};
enum class Situacao { Ativos, Inativos, Todos };
ReparoTipos reparaTipos(Conexao& c, int filial, Situacao situacao, const QList<Faixa>& faixas);

// Rows of the branch with the same kind and CPF/CNPJ: the highest code among them.
std::optional<qint64> cgcRepetido(Conexao& c, int filial, int tipo, const QString& cgc, qint64 codigo);

}  // namespace clientes
}  // namespace zenta
