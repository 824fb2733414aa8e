/*
 * Sets up the formula and formula item tables, the product and customer lists behind them, and the
 * fields derived from those lists. Each aoCalcular handler passes a reader of the row's stored
 * fields to calculadoFormula or calculadoItem, which take the code from it and look the value up
 * through an index over one of the three queries. As the reader is a parameter, neither method
 * depends on where the TFormula or TFormulaI cursor stands. The queries select by branch, which
 * defineFilialListas supplies.
 */
#include "data/TDMFormula.h"

#include "data/Consulta.h"
#include "data/IndiceConsulta.h"
#include "data/Tabela.h"

#include <QLoggingCategory>

namespace zenta {

namespace {
// The QtWarningMsg threshold keeps debug and info messages of this category silent unless logging
// rules enable them.
Q_LOGGING_CATEGORY(logFormula, "zenta32.formula", QtWarningMsg)

const QString kFilial = QStringLiteral("Filial");

DefCampo texto(const char* nome, int largura)
{
    return {QString::fromUtf8(nome), TipoCampo::Texto, largura};
}

DefCampo real(const char* nome)
{
    return {QString::fromUtf8(nome), TipoCampo::Real, 0};
}
}  // namespace

TDMFormula::TDMFormula(QObject* pai)
    : QObject(pai)
{
    setObjectName(QStringLiteral("DMFormula"));

    // Situacao = '1' limits this list to active products, and the index over it inherits that
    // limit.
    QProdutos = new Consulta(QStringLiteral("SELECT Cod_Reduz, Nome1, Nivel2, Densidade FROM \"ESTPROMA.DB\" "
                                            "WHERE Filial = :Filial AND Situacao = '1' ORDER BY Nome1"),
                             this);
    QProdutos->setObjectName(QStringLiteral("QProdutos"));
    // Codes from 950000 up are left out, so a formula holding such a code has no entry here to
    // take nome_clifor from.
    QClifor = new Consulta(QStringLiteral("SELECT Cod_Clifor, Nome, Fantasia FROM \"CLIFOR.DB\" "
                                          "WHERE Filial = :Filial AND Cod_Clifor < 950000 ORDER BY Nome"),
                           this);
    QClifor->setObjectName(QStringLiteral("QClifor"));
    QComponentes = new Consulta(QStringLiteral("SELECT Cod_Reduz, Nome1, Nivel2, Unid_Pad, Referencia, Densidade "
                                               "FROM \"ESTPROMA.DB\" WHERE Filial = :Filial ORDER BY Nome1"),
                                this);
    QComponentes->setObjectName(QStringLiteral("QComponentes"));
    // Each index receives the pointer to its query, so the queries have to be created before this
    // point. Two indexes share the key Cod_Reduz but cover different product lists.
    produtosPorCodigo_ = new IndiceConsulta(QProdutos, QStringLiteral("Cod_Reduz"), this);
    clientesPorCodigo_ = new IndiceConsulta(QClifor, QStringLiteral("Cod_Clifor"), this);
    componentesPorCodigo_ = new IndiceConsulta(QComponentes, QStringLiteral("Cod_Reduz"), this);

    TPcpCfg = new Tabela(QStringLiteral("PCPCFG"), this);
    TRespTec = new Tabela(QStringLiteral("RESPTEC"), this);
    TMatizador = new Tabela(QStringLiteral("Matizador.db"), this);

    TFormula = new Tabela(QStringLiteral("FORMULA"), this);
    TFormula->adicionaCampoCalculado(texto("nome_clifor", 40));
    TFormula->adicionaCampoCalculado(texto("Nome_prod", 45));
    // The lookup fields take the TRespTec and TMatizador pointers as they are now, so both tables
    // must be created before TFormula's fields are declared.
    TFormula->adicionaCampoPesquisa(texto("Nome_Responsa", 45), TRespTec, QStringLiteral("CodResp"),
                                    QStringLiteral("Codigo"), QStringLiteral("Nome"));
    TFormula->adicionaCampoPesquisa(texto("Nome_Matizador", 20), TMatizador, QStringLiteral("CodMatizador"),
                                    QStringLiteral("Codigo"), QStringLiteral("Nome"));
    // Fills only the two calculated fields; the technician and tinter names are lookup fields
    // declared above. The reader holds a reference to f and is valid only during this call.
    TFormula->aoCalcular = [this](ConjuntoDados& f) {
        const Armazenado armazenado = [&f](const QString& nome) { return f.campo(nome).valor(); };
        for (const char* nome : {"nome_clifor", "Nome_prod"})
            f.campo(QString::fromLatin1(nome)) = calculadoFormula(QString::fromLatin1(nome), armazenado);
    };

    TFormulaI = new Tabela(QStringLiteral("FORMULAI"), this);
    TFormulaI->defineMestre(TFormula, QStringLiteral("Filial;Formula"));
    TFormulaI->adicionaCampoCalculado(texto("Nivel2", 3));
    TFormulaI->adicionaCampoCalculado(texto("NomeProduto", 40));
    TFormulaI->adicionaCampoCalculado(real("Densidade"));
    TFormulaI->adicionaCampoCalculado(texto("UNP", 3));
    TFormulaI->aoCalcular = [this](ConjuntoDados& i) {
        const Armazenado armazenado = [&i](const QString& nome) { return i.campo(nome).valor(); };
        // These names must match both the calculated fields declared above and the branches of
        // calculadoItem; a name without a branch would get an empty value.
        for (const char* nome : {"Nivel2", "NomeProduto", "Densidade", "UNP"})
            i.campo(QString::fromLatin1(nome)) = calculadoItem(QString::fromLatin1(nome), armazenado);
    };

    // Opened now, before any company is chosen; a directory that cannot be reached must not stop
    // the program from starting: the registries open the table again when shown.
    try {
        TMatizador->abre();
    } catch (const std::exception& e) {
        qCWarning(logFormula) << "Matizador.db não aberto na criação:" << e.what();
    }
}

TDMFormula::~TDMFormula() = default;

// Returns the value of one derived field by name, or an empty QVariant for a name it does not
// know. It also answers for Nome_Responsa and Nome_Matizador, which the handler in the constructor
// does not ask for.
QVariant TDMFormula::calculadoFormula(const QString& campo, const Armazenado& armazenado) const
{
    if (campo == QLatin1String("nome_clifor"))
        return clientesPorCodigo_->valor({armazenado(QStringLiteral("Cod_Clifor"))}, QStringLiteral("Nome"));
    if (campo == QLatin1String("Nome_prod"))
        return produtosPorCodigo_->valor({armazenado(QStringLiteral("Cod_Reduz"))}, QStringLiteral("Nome1"));
    // The technician and tinter names of the looked-up fields, read by code without moving the
    // registries' own cursors.
    const auto nomePorCodigo = [&](Tabela* registro, const char* campoCodigo) -> QVariant {
        // A closed registry or a null code gives an empty value, not an error; the table is not
        // opened here. The name is picked from the first row found, by the position of the Nome
        // field.
        const QVariant codigo = armazenado(QString::fromLatin1(campoCodigo));
        if (!registro->ativo() || codigo.isNull())
            return {};
        const auto linhas = registro->procuraLinhas(QStringLiteral("Codigo"), codigo, 1);
        return linhas.isEmpty() ? QVariant() : linhas.constFirst().value(registro->campo(QStringLiteral("Nome")).indice());
    };
    if (campo == QLatin1String("Nome_Responsa"))
        return nomePorCodigo(TRespTec, "CodResp");
    if (campo == QLatin1String("Nome_Matizador"))
        return nomePorCodigo(TMatizador, "CodMatizador");
    return {};
}

// Name, group and density come from the active products only: an inactive component shows none
// of them, while its unit, from the list of all products, still shows.
QVariant TDMFormula::calculadoItem(const QString& campo, const Armazenado& armazenado) const
{
    // The indexes take their key as a list, here with the single value of Componente, which is
    // matched against Cod_Reduz in both product lists.
    const QVariantList componente{armazenado(QStringLiteral("Componente"))};
    if (campo == QLatin1String("Nivel2"))
        return produtosPorCodigo_->valor(componente, QStringLiteral("Nivel2"));
    if (campo == QLatin1String("NomeProduto"))
        return produtosPorCodigo_->valor(componente, QStringLiteral("Nome1"));
    if (campo == QLatin1String("Densidade"))
        return produtosPorCodigo_->valor(componente, QStringLiteral("Densidade"));
    // This one uses componentesPorCodigo_, whose query has no Situacao filter.
    if (campo == QLatin1String("UNP"))
        return componentesPorCodigo_->valor(componente, QStringLiteral("Unid_Pad"));
    return {};
}

// Sets the :Filial parameter that all three queries share, so the lists stay on the same branch. A
// query added with that parameter belongs in this loop too.
void TDMFormula::defineFilialListas(int filial)
{
    for (Consulta* q : {QProdutos, QClifor, QComponentes})
        q->defineParametro(kFilial, filial);
}

}  // namespace zenta
