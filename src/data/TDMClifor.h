#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace zenta {

class ConjuntoDados;
class Consulta;
class Tabela;

// Customer and supplier tables of the registry. Created at start-up and kept for the whole run;
// the windows open the cursors they need. It keeps the change log of the registration data that
// the fiscal bookkeeping reports (register 0175): the values of the logged items are captured
// whenever a CLIFOR row enters edit, and an armed log writes the ones that changed after the post.
class TDMClifor : public QObject {
    Q_OBJECT
public:
    explicit TDMClifor(QObject* pai = nullptr);
    ~TDMClifor() override;

    // The module created at start-up (the last one alive); none in a program that made none.
    static TDMClifor* instancia();

    Tabela* TClifor;             // CLIFOR
    Tabela* TCliFor2;            // CLIFOR2, follows TClifor on (Filial, Cod_Clifor)
    Tabela* TLimitCod;           // LIMITCOD: code ranges
    Tabela* TFilhos;             // FILHOS: the flags are kept from the dates on every post (marcaSacramentos)
    Tabela* TConceito;           // CONCEITO
    Tabela* TVendedor;           // VENDEDOR
    Tabela* TRegiao;             // REGIAO
    Tabela* TBanco;              // BANCO
    Tabela* TTranspor;           // TRANSPOR
    Tabela* TVencto;             // VENCTO
    Tabela* TPraca;              // PRACA
    Tabela* TPaises;             // PAISES
    Tabela* TMunic;              // MUNIC, with the calculated CalcCep
    Tabela* TClprVend;           // CLPRVEND
    Tabela* tSped_AlteraClifor;  // SPED_ALTERACLIFOR, follows TClifor on (Filial, Cod_Clifor)

    // Salesman per product group of one customer, with the group's and the salesman's rows;
    // parameters Filial and Cod_Clifor.
    Consulta* QClprVend;

    // Before a child is posted: each sacrament marked "S" when its date is filled, else " " with its
    // place and church emptied.
    static void marcaSacramentos(ConjuntoDados& filhos);

    // The next post of TClifor writes the change log; every post that reaches the after-post
    // handler disarms it.
    void armaLogAlteracao() { logArmado_ = true; }
    void desarmaLogAlteracao() { logArmado_ = false; }
    bool logAlteracaoArmado() const { return logArmado_; }
    // The logged items of the row TClifor is on now, as it is about to be posted.
    struct RegistroPostado {
        QVariant filial, codigo;
        QString cgc;
        QStringList valores;  // in the items' order
    };
    RegistroPostado registroAtual() const;
    // Writes the change log of a posted row against the values captured when it entered edit;
    // the save calls it once its own unit of work is committed, whatever row the list shows then.
    void gravaLogAlteracao(const RegistroPostado& postado);
    void gravaLogAlteracao() { gravaLogAlteracao(registroAtual()); }

signals:
    // The change log could not be written; the customer row stays saved.
    void falhaLogAlteracao(const QString& mensagem);

private:
    void TCliforBeforeEdit();
    void TCliforAfterPost();
    void TMunicCalcFields();

    struct ItemLog {
        const char* coluna;  // column of SPED_ALTERACLIFOR
        const char* campo;   // column of CLIFOR
        QString anterior;    // value when the row entered edit
    };
    QString valorItem(const ItemLog& item) const;
    std::array<ItemLog, 11> itens_;
    bool logArmado_ = false;
};

}  // namespace zenta
