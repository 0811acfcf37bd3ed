// -INSERT (-INSERISCI): a reference to a block, asked on the command line.
//   Immettere il nome del blocco:             a block of the drawing; "name=file" makes (or
//                                             redefines) the block from a drawing file; a name
//                                             that is no block is looked up as "<name>.dwg" with
//                                             the host's file search (acedFindFile)
//   Specificare il punto di inserimento:
//   Immettere il fattore di scala X <1>:
//   Immettere il fattore di scala Y <usa fattore di scala X>:
//   Specificare l'angolo di rotazione <0>:
// then, for each attribute definition of the block that is neither constant nor preset, its
// prompt with its default value ("<prompt> <default>: "; Enter takes the default). The reference
// and its attributes are added once every answer is in: a cancelled command adds nothing.
#pragma once

namespace duvrak::host {

class Host;

void runInsertCommand(Host& host);

}  // namespace duvrak::host
