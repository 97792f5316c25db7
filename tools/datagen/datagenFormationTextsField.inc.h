R"KLVTEXT(
0x3F001A|Free|Libre|Frei|Libero|Libre|Livre
0x3F001B|Marking|Marquage|Deckung|Marcatura|Marcaje|Marcação
0x3F001C|Tight|Serré|Eng|Stretta|Cerrado|Apertada
0x3D001D|Attacking|Offensif|Offensiv|Offensivo|Ofensivo|Ofensivo
0x3D001E|Balanced|Équilibré|Ausgewogen|Equilibrato|Equilibrado|Equilibrado
0x3D001F|Defensive|Défensif|Defensiv|Difensivo|Defensivo|Defensivo
)KLVTEXT"
