// "Zavotrek_Scalimetro": a graphic scale bar drawn into the drawing after its parameters are
// edited in "Barra di Scala" and its lower-left corner is placed by dragging the bar's outline.
#pragma once

void Scalimetro();
