#pragma once
#include "customers/FaixasCodigo.h"
#include "customers/InclusaoCliente.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace zenta {

class TDMClifor;

namespace clientes {

// The editors the registry fills from the row when a record opens and copies back at save, by
// column: names, addresses, phones, CPF/CNPJ, state registration, contact, remarks, freight
// letter, registration date ("dd/mm/aaaa"), country and the billing and delivery house numbers.
struct CamposTela {
    QMap<QString, QString> textos;
    bool semBaseReduzida = false;  // "Não calcular icms com base reduzida": ICM 1

    QString& operator[](const QString& coluna) { return textos[coluna]; }
    QString valor(const QString& coluna) const { return textos.value(coluna); }
};
const QStringList& colunasTela();

// Whether opening the registry asks operation 14 (not in installations 19 and 144).
bool aberturaPedeSenha(int modelo);

// The life cycle of a customer or supplier of the registry over the data module's cursors:
// include, alter, consult, save, cancel and delete with every rule of the installation, messages
// through the dialog service. The registry window drives it from its buttons, the command line
// from its options.
class CadastroCliente {
public:
    using PedeSenha = std::function<bool(int operacao)>;
    using EscolheNaFaixa = std::function<QString(const QList<Faixa>&)>;

    CadastroCliente(TDMClifor& dm, PedeSenha pedeSenha);
    ~CadastroCliente();
    CadastroCliente(const CadastroCliente&) = delete;
    CadastroCliente& operator=(const CadastroCliente&) = delete;

    // Opening (the access log line, active flags, the branch's rows and ranges, the head office's
    // tables where the stores share them) with the situation shown.
    void abre(Situacao situacao);
    void aplicaSituacao(Situacao situacao);
    Situacao situacao() const { return situacao_; }

    // 'I', 'A', 'C', 'E' or nothing, as the registry's mode.
    QChar modo() const { return modo_; }
    CamposTela& tela() { return tela_; }
    std::optional<CodigoNovo> incluido() const { return novo_; }
    // The code of the last saved row.
    qint64 ultimoGravado() const { return ultimoGravado_; }
    // Whether the last save's copies to the other stores (or to branch 3) failed: the row itself
    // stayed saved, and the failure was shown.
    bool copiaFalhou() const { return copiaFalhou_; }

    // Installation 19 asks operation 14 before the code of an include.
    bool senhaDaInclusao();
    // "Incluir" with the text typed at "Incluir Novo": the new row with its defaults, in insert,
    // and the customer's personal-data row, in edit. False when it stopped.
    bool inclui(const QString& textoCodigo, const EscolheNaFaixa& escolheNaFaixa);
    // "Alterar" of the current row. False when it stopped (password, lock).
    bool altera();
    // "Consultar": the editors filled, nothing in edit.
    void consulta();
    // "Gravar": every step in order. False when a check stopped it: the row stays in edit.
    bool grava();
    // "Cancelar".
    void cancela();
    // "Excluir" of the current row: the question, the reason, the log line and the rows.
    bool exclui(const std::function<bool(const QString& pergunta)>& confirma,
                const std::function<std::optional<QString>()>& motivo);

    // The editors filled from the current row.
    void carregaCamposTela();
    // Back on a code of the list, in the current order.
    void vaiPara(qint64 codigo);

    // Window captions while the saved row is copied to other stores.
    std::function<void(const QString&)> aoMudarLegenda;

private:
    QString texto(const char* coluna) const;
    bool verificacoes();
    void copiaTelaParaRegistro();
    void garanteCliFor2();
    bool postaRegistro();
    void logSistema(const QString& acao, const QString& texto) const;
    void reparaTiposDaLista();
    void servicosDoEnquadramento(qint64 codigo, qint64 enquadramento);

    TDMClifor& dm_;
    PedeSenha pedeSenha_;
    Situacao situacao_ = Situacao::Todos;
    QChar modo_;
    CamposTela tela_;
    std::optional<CodigoNovo> novo_;
    qint64 conceitoInicial_ = 0;
    qint64 vendedorInicial_ = 0;
    qint64 ultimoGravado_ = 0;
    bool copiaFalhou_ = false;
    QMetaObject::Connection falhaLog_;
};

}  // namespace clientes
}  // namespace zenta
