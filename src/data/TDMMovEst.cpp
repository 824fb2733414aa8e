/*
 * Sets up the cursors for stock movements, with several cursors on one table (NOTAI.DB,
 * NATUOPER.DB) so that they can stand on different records. The links form two levels: TNotai and
 * TNotas_3 follow the header, and four item tables follow TNotai. A move of TNotas therefore
 * reaches the item tables through TNotai.
 */
#include "data/TDMMovEst.h"

#include "data/CursoresModulo.h"

namespace zenta {

TDMMovEst::TDMMovEst(QObject* pai)
    : QObject(pai)
{
    TNotas = novaTabela(this, "TNotas", "NOTAS.DB");
    TNotai = novaTabela(this, "TNotai", "NOTAI.DB");
    TNotas_3 = novaTabela(this, "TNotas_3", "NOTAS3.DB");
    TNotai_3 = novaTabela(this, "TNotai_3", "NOTAI3.DB");
    tbNFE_Notai_Veic = novaTabela(this, "tbNFE_Notai_Veic", "nfe_notai_veic");
    Tbnfe_notai_medicamentos = novaTabela(this, "Tbnfe_notai_medicamentos", "nfe_notai_medicamentos");
    TNfe_notai_imp = novaTabela(this, "TNfe_notai_imp", "Nfe_notai_imp");
    TNatuOper = novaTabela(this, "TNatuOper", "NATUOPER.DB");
    TNatuoper_ItemNF = novaTabela(this, "TNatuoper_ItemNF", "NATUOPER.DB");
    TModeloNf = novaTabela(this, "TModeloNf", "ModelosNotasFiscais", "ModeloNF");
    TModeloNf->adicionaCampoCalculado({QStringLiteral("CALC_DESCRICAO"), TipoCampo::Texto, 50});
    TNotaiDel = novaTabela(this, "TNotaiDel", "NOTAI.DB");

    TPdcps = novaTabela(this, "TPdcps", "PDCPS.DB");
    TPdcpi = novaTabela(this, "TPdcpi", "PDCPI.DB");
    TDuplicat = novaTabela(this, "TDuplicat", "DUPLICAT.DB");
    TLoteCtb = novaTabela(this, "TLoteCtb", "Lotectb.DB");
    TLoteiCtb = novaTabela(this, "TLoteiCtb", "Loteictb.DB");
    TEstproma = novaTabela(this, "TEstproma", "ESTPROMA.DB");
    TDeposito = novaTabela(this, "TDeposito", "DEPOSITO.DB");
    TClifor = novaTabela(this, "TClifor", "CLIFOR.DB");

    // Linking comes after creation because the pointers must already be set. TNotaiDel is left out
    // of this list and so keeps its own position.
    for (Tabela* t : {TNotai, TNotas_3})
        segue(t, TNotas, camposNota);
    // The second level hangs on TNotai, not on the header.
    for (Tabela* t : {TNotai_3, tbNFE_Notai_Veic, Tbnfe_notai_medicamentos, TNfe_notai_imp})
        segue(t, TNotai, camposItemNota);

    // Tabela::insere calls this after copying the master's fields and before the program fills the
    // record, so both ones are defaults that can still be overwritten before posting.
    TDuplicat->aoNovoRegistro = [](ConjuntoDados& d) {
        d.campo(QStringLiteral("Tdoc_Cod")) = 1;
        d.campo(QStringLiteral("Cod_Histo")) = 1;
    };
}

}  // namespace zenta
