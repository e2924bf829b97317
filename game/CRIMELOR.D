 컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴
  This town has room for exactly one Crime Lord, and somebody already has
  the job. While he holds a full set of the best goods, nobody else may buy
  the piece that would complete theirs. The clerk just shakes his head.

  Want the crown? Knock him off his throne first. Blow up his house with
  grenades, burgle his furniture, or sit him down at the baccarat table
  while his pockets are empty: the loan sharks stake him, and when he can't
  pay them back, the Boss' boys haul his goods away. Blow up his house and
  the crown is up for grabs at once; any other way, it counts from your
  next call.
 컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴컴
