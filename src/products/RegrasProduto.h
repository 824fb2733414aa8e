#pragma once
#include "core/Moeda.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace zenta {

class Conexao;

// The rules of the product registry that do not depend on a window: what the registry window and
// the command line both apply. Installation numbers are the current branch's ModeloNotaFiscal.
namespace produtos {

enum class Situacao { Ativos, Inativos, Todos };

// "Ativos" lists SITUACAO "1"; "Inativos" every other value, blank included.
QString condicaoSituacao(const Conexao& c, Situacao s);

// The code "Incluir Novo" offers: the last product of the branch's list (as filtered) + 1;
// installations 114 and 51 the one before 20001 / 4014510 (the first product when that code is
// not in the list) + 1; installation 123 the group's central code space (`central`) + 1.
qint64 sugereCodigo(Conexao& c, int filial, int modelo, Situacao situacao, Conexao* central = nullptr);

// The row an include inserts at once.
QList<QPair<QString, QVariant>> valoresIniciais(int filial, qint64 codigo, int modelo, const QDate& hoje);

// Quantity committed to open service-order quotes (QTD_EMP1).
double quantidadeEmpenhada(Conexao& c, int filial, qint64 produto);

// The first mandatory field left empty, as its message; empty when all are filled.
QString campoObrigatorioFaltando(const QString& unidade, const QString& conversao, const QString& origem,
                                 const QString& tipoItem);

// Whether a save asks password 58, and whether it fills the operation log's context first.
struct SenhaGravacao {
    bool pede = false;
    bool comContextoDeLog = false;
};
SenhaGravacao senhaParaGravar(int modelo, QChar modo, const QString& nivelUsuario);

// A product being deactivated ("0") with stock or movement this month is refused, naming the
// month's balance rows' depots.
struct Desativacao {
    bool recusada = false;
    QList<qint64> depositos;
};
Desativacao verificaDesativacao(Conexao& c, int filial, qint64 produto, const QString& situacao, int modelo,
                                const QDate& hoje);

// Messages of the deactivation refusal, in order.
QStringList mensagensDesativacao(const Desativacao& d);

// GRADE: "1" when the product has a size row.
QString grade(Conexao& c, int filial, qint64 produto);
// Nivel6: the code in six digits.
QString nivel6(qint64 produto);

// What the installation rules make of the reference before writing, and the notices they give.
struct AntesDeGravar {
    QString referencia;
    QStringList avisos;  // shown, the save goes on
};
struct ValoresProduto {
    QString referencia, refFornec, nivel1, nivel2, nivel6;
    QString nivel1Antes, nivel2Antes;  // at the start of an alteration
    double lista6 = 0;
};
AntesDeGravar regrasAntesDeGravar(int modelo, QChar modo, const ValoresProduto& v);

// The name a product had before a change of its name today (one row a day, holding the name from
// before the last change).
void registraDescricaoAnterior(Conexao& c, int filial, qint64 produto, const QString& nomeAnterior, const QDate& hoje);

// Whether any branch has a movement line of the product (seeks NOTAI's "Reduzido" once per branch).
bool temMovimento(Conexao& c, qint64 produto);

// The rows of a product that live with it in the branch and would reappear under a new product of
// that code: observations, supplier notes, import duties, price rows.
void removeSatelites(Conexao& c, int filial, qint64 produto);

// Deletes the product of the branch with its tax-region and size rows and its satellites.
void excluiLinhasProduto(Conexao& c, int filial, qint64 produto);

// What show step 11 and the first paint leave usable to this user in this company.
struct Acessos {
    bool incluir = true;
    bool alterar = true;
};
Acessos acessos(int modelo, bool empresaMatriz, const QString& nivelUsuario, bool usaProdutoUnico, int empresaAtual);

// Whether "Excluir" is offered: the company parameter, or installation 83's price-list company.
bool excluirPermitido(const std::shared_ptr<Conexao>& c, int filial, int modelo, const QString& nomeEmpresa);

// Another product of the branch with this reference, unless the installation or the company
// allows repeated references (`permiteMesmaRef`).
bool referenciaRepetida(Conexao& c, int filial, qint64 produto, const QString& referencia, int modelo,
                        bool permiteMesmaRef);
inline const QString ReferenciaRepetida = QStringLiteral("Referencia ja cadastrada");

// Installations whose brand follows the level-5 choice: the choice's text, or empty.
std::optional<QString> marcaDoNivel5(Conexao& c, int filial, int modelo, const QString& nivel5);

// The group's central database of installation 123 ("Norvex\Ulmar00" below the data root).
std::shared_ptr<Conexao> conexaoCentral();

// Messages of the delete.
inline const QString PerguntaExclusao = QStringLiteral(
    "Confirma exclusao do registro?\r\rNa tela a seguir, informe o motivo da exclusão com no mínimo 10 caracteres...");
inline const QString MotivoCurto =
    QStringLiteral("ATENÇÃO : Produto não excluido, você precisa informar o motivo da exclusão... tente novamente!");
inline const QString ComMovimento = QStringLiteral("Item possui movimentação, impossível excluir!!!");
inline const QString Excluido = QStringLiteral("Produto excluido com sucesso!!!");

// The figures of the additional-information panel, in money arithmetic.
struct InfoAdicional {
    Moeda estoqueFisico, saldoPedAberto, estoqueMinimo, pontoEncomenda, precoCompra, ultCusto;
};
InfoAdicional infoAdicional(Conexao& c, int filial, qint64 produto, const QDate& hoje);

// The branch's current physical stock of a product this month, depot 1 (every depot for
// installation 176), after the month's balance is brought up to date.
Moeda saldoFisico(Conexao& c, int filial, qint64 produto, const QDate& hoje, bool todosDepositos);

}  // namespace produtos
}  // namespace zenta
