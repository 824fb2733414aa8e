#pragma once
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zenta {

class Conexao;
class Tabela;

// What the customer registry's pages compute around the row: the formatted CPF/CNPJ, the next
// contact person, the children of installation 39.
namespace clientes {

// 14 characters as "99.999.999/9999-99", 11 as "999.999.999-99"; any other length nothing.
QString cgcFormatado(const QString& cgc);

// "Pessoas": puts the contacts table into insert with the customer's next line number.
void novoContato(Tabela& contatos, int filial, qint64 codigo);

// "Civil" (installation 39): a new child of the customer, numbered after the last one, posted at
// once (the table's own before-post rule marks the sacraments) and left in edit; its number.
qint64 novoFilho(Tabela& filhos, int filial, qint64 codigo);

// "Cond.Pgto." and "Codigo Vencimento": the ten day counts of the branch's payment term joined by
// "/"; empty when the term is not there.
QString diasDoVencimento(Conexao& c, int filial, qint64 codigo);

// "Crédito": what a concept shows beside its choice; nothing when the concept is not there.
struct TextosConceito {
    QString mensagem;  // "Mensagem Tela"
    double descontoNF = 0, descontoDuplicata = 0;  // percentages
};
std::optional<TextosConceito> textosConceito(Conexao& c, qint64 conceito);

// The system-log line of a changed "% Transf. ICMS", and its writing (window "FoCadastroCliFor",
// action "E", the current branch and user).
QString textoTransfIcms(const QString& anterior, const QString& novo, qint64 codigo, const QString& nome,
                        const QString& cgc);
void registraTransfIcms(const QString& anterior, const QString& novo, qint64 codigo, const QString& nome,
                        const QString& cgc);

// "Grupo produto": the customer's row of a product group, the table placed on it; false when
// it is gone ("Registro não cadastrado" shown).
bool localizaVendedorGrupo(Tabela& clprvend, int filial, qint64 cliente, const QString& nivel2);
// Its deletion after "Confirma eliminação deste registro ?"; false when missing or not confirmed.
bool excluiVendedorGrupo(Tabela& clprvend, int filial, qint64 cliente, const QString& nivel2,
                         const std::function<bool(const QString&)>& confirma);
extern const QString RegistroNaoCadastrado;

}  // namespace clientes
}  // namespace zenta
